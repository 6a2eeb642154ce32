// The program's own set-up before its first frame, with the real sound device
// (SDL_mixer; SDL_AUDIODRIVER=dummy on a machine without a sound card) under
// the headless window. Every iteration runs in a fresh process, since a
// program sets up once, with nothing warmed: opening the device; the game's
// share, which is the app made plus its setup (fonts, sounds and the first
// game); and the fonts and the sounds of that share on their own. The aim is
// a game's share under 30 ms median.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "backends/headless.h"
#include "benchSupport.h"
#include "globals.h"
#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--one-start";

double seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The files the app's construction and setup load, in order, as the headless
// device records them.
std::vector<std::string> filesSetupLoads() {
  QuietStdout quiet;
  ofkit::headless::install();
  auto app = std::make_unique<ofApp>();
  ofkit::headless::runSetup(*app);
  std::vector<std::string> files;
  for (const auto& c : ofkit::headless::soundCalls()) {
    if (c.kind == ofkit::headless::SoundCall::Load) {
      files.push_back(c.file);
    }
  }
  return files;
}

bool openRealDevice() {
  return ofkit::headless::installWithSound(ofkit::makeSdlMixerSound());
}

// One part of a start in this fresh process; its time in seconds, or a
// negative number when the sound device does not open.
double timeOnePart(const std::string& part, const std::vector<std::string>& files) {
  if (part == "device") {
    auto start = Clock::now();
    return openRealDevice() ? seconds(start) : -1;
  }
  if (!openRealDevice()) {
    return -1;
  }
  auto start = Clock::now();
  if (part == "game") {
    auto app = std::make_unique<ofApp>();
    ofkit::headless::runSetup(*app);
    return seconds(start);
  }
  if (part == "fonts") {
    ofTrueTypeFont ticker, saying;
    ticker.loadFont("spartan.ttf", 42, true, false, false, 0.3f, 0);
    saying.loadFont("spartan.ttf", static_cast<int>(768 * 0.04), true, false, false, 0.3f, 0);
    return seconds(start);
  }
  std::vector<std::unique_ptr<ofSoundPlayer>> players;
  for (const std::string& f : files) {
    players.push_back(std::make_unique<ofSoundPlayer>());
    players.back()->load(f);
  }
  return seconds(start);
}

// Runs this program again for one part; false if it failed.
bool timeInChild(const std::string& part, const std::vector<std::string>& files, double& secs) {
  int out[2];
  if (pipe(out) != 0) {
    return false;
  }
  std::vector<std::string> args = {"/proc/self/exe", kChildFlag, part};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buf[256];
  ssize_t n = 0;
  while ((n = read(out[0], buf, sizeof buf)) > 0) {
    text.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return false;
  }
  // The game's notice lines come first; the time is the last line.
  size_t last = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
  secs = std::atof(text.c_str() + (last == std::string::npos ? 0 : last + 1));
  return secs > 0;
}

void BM_Start(benchmark::State& state, const std::string& part) {
  const std::vector<std::string> files =
      part == "sounds" ? filesSetupLoads() : std::vector<std::string>();
  for (auto _ : state) {
    double secs = 0;
    if (!timeInChild(part, files, secs)) {
      state.SkipWithError(("the start in a fresh process failed: " + part).c_str());
      break;
    }
    state.SetIterationTime(secs);
  }
  if (!files.empty()) {
    state.counters["files"] = static_cast<double>(files.size());
  }
}

void startOptions(benchmark::internal::Benchmark* b) {
  repeated(b, 5, benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Start, open_sound_device, std::string("device"))->Apply(startOptions);
BENCHMARK_CAPTURE(BM_Start, game_share, std::string("game"))->Apply(startOptions);
BENCHMARK_CAPTURE(BM_Start, fonts, std::string("fonts"))->Apply(startOptions);
BENCHMARK_CAPTURE(BM_Start, sounds, std::string("sounds"))->Apply(startOptions);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == kChildFlag) {
    double secs = timeOnePart(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (secs < 0) {
      return 1;
    }
    std::printf("%.9f\n", secs);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
