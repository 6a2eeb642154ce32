// The renderer's draw calls in real game frames: a handful each, warp frames
// included, however the frame mixes lines, shapes and text.
#include <gtest/gtest.h>

#include "drawScenes.h"

namespace {

constexpr size_t kMaxDrawCalls = 40;

TEST(DrawCalls, EveryFrameOfEveryScene) {
  for (const drawScenes::Scene& scene : drawScenes::scenes()) {
    SCOPED_TRACE(scene.name);
    auto app = drawScenes::startProgram(scene.width, scene.height);
    ASSERT_TRUE(scene.prepare(*app));
    size_t warpFrames = 0;
    for (int i = 0; i < scene.frames; ++i) {
      size_t calls = drawScenes::tickFrame(*app);
      ASSERT_LE(calls, kMaxDrawCalls) << "frame " << i << ", warp timer " << app->warpTimer;
      ASSERT_GT(calls, 0u) << "frame " << i;
      warpFrames += app->warpTimer > 0;
    }
    // Every scene has its warp: the opening one, or the one a star starts.
    EXPECT_GE(warpFrames, 90u);
  }
}

}  // namespace
