// The whole sound set synthesised from scratch, as the build does it; the
// target is well under 10 seconds on a two-core machine in a Release build.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_WholeSoundSet(benchmark::State& state) {
  const std::string soundgen =
      fs::read_symlink("/proc/self/exe").parent_path().string() + "/soundgen";
  char pattern[] = "/tmp/soundgen_bench.XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("cannot make a scratch directory");
    return;
  }
  const std::string command = "'" + soundgen + "' '" + pattern + "/sounds'";
  for (auto _ : state) {
    int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("soundgen failed");
      break;
    }
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_WholeSoundSet)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
