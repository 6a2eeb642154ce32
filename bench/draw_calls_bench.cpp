// The renderer's draw calls in real game frames (the scenes of the draw-call
// test), as counters: the most and the mean a frame, over the warp frames and
// over the frames of play; the time is the scene's headless frames. Then what
// the real renderer adds to a busy frame by turning its lines into triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "drawScenes.h"
#include "lines_as_triangles.h"

namespace {

// The most and the total of the frames counted.
struct Tally {
  size_t most = 0, total = 0, frames = 0;
  void add(size_t calls) {
    most = std::max(most, calls);
    total += calls;
    ++frames;
  }
  double mean() const { return frames ? static_cast<double>(total) / frames : 0; }
};

void BM_DrawCallsPerFrame(benchmark::State& state) {
  const drawScenes::Scene& scene = drawScenes::scenes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(scene.name);
  Tally warp, play;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = drawScenes::startProgram(scene.width, scene.height);
    if (!scene.prepare(*app)) {
      state.SkipWithError("the scene found nothing to enter");
      break;
    }
    warp = play = Tally();
    state.ResumeTiming();
    for (int i = 0; i < scene.frames; ++i) {
      size_t calls = drawScenes::tickFrame(*app);
      (app->warpTimer > 0 ? warp : play).add(calls);
    }
  }
  state.counters["warp_draws_max"] = static_cast<double>(warp.most);
  state.counters["warp_draws_mean"] = warp.mean();
  state.counters["play_draws_max"] = static_cast<double>(play.most);
  state.counters["play_draws_mean"] = play.mean();
  state.counters["frames"] = scene.frames;
}
BENCHMARK(BM_DrawCallsPerFrame)
    ->DenseRange(0, static_cast<int>(drawScenes::scenes().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The batches of the busy system's first frame, as the real renderer gets them.
void BM_LinesAsTriangles(benchmark::State& state) {
  auto app = drawScenes::startProgram(1024, 768);
  drawScenes::busySystem(*app);
  drawScenes::tickFrame(*app);
  const std::vector<ofkit::headless::RenderedBatch> batches = ofkit::headless::renderedBatches();
  ofkit::LineView view{1024, 768, true};
  std::vector<ofkit::Vertex> out;
  size_t in = 0;
  for (const auto& b : batches) {
    in += b.vertices.size();
  }
  for (auto _ : state) {
    size_t made = 0;
    for (const auto& b : batches) {
      out.clear();
      ofkit::appendAsTriangles(b, view, out);
      made += out.size();
    }
    benchmark::DoNotOptimize(made);
    state.counters["vertices_out"] = static_cast<double>(made);
  }
  state.counters["vertices_in"] = static_cast<double>(in);
  state.counters["draws"] = static_cast<double>(batches.size());
}
BENCHMARK(BM_LinesAsTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
