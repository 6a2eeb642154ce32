// A game tick in steady play makes no heap allocation. This program replaces
// the global operator new and delete and counts the calls made while a frame
// with one game tick runs (the kit's loop, the meta tick when it is due, the
// game tick and the input events).
//
// Steady: no level is built and no line comes to the ticker, which is how a
// Kivora start or end, a planet visit or a star entry shows itself. Bodies
// may fight, fire, be born and die: those steps reuse storage the list
// already has. The worlds start at the body cap, so the list never grows
// past the length the contact pass has seen after the first tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "creatureFill.h"
#include "headlessGame.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t n, std::size_t alignment) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (n == 0) {
    n = 1;
  }
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(n);
  } else {
    // aligned_alloc wants a size that is a multiple of the alignment.
    p = std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  }
  return p;
}

void* allocateOrThrow(std::size_t n, std::size_t alignment) {
  void* p = allocate(n, alignment);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

// The allocations made while f runs.
template <class F>
uint64_t allocationsIn(F f) {
  allocations = 0;
  counting = true;
  f();
  counting = false;
  return allocations;
}

}  // namespace

// Every replaceable form, so that none of them falls back to the runtime's
// own (the address sanitizer's, in that build) and frees what it did not make.
void* operator new(std::size_t n) {
  return allocateOrThrow(n, 0);
}
void* operator new[](std::size_t n) {
  return allocateOrThrow(n, 0);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return allocate(n, 0);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using ofkit::headless::SoundCall;

TEST(CountingAllocator, CountsWhatRunsInside) {
  const uint64_t n = allocationsIn([] {
    std::vector<int> v(100);
    std::string s(100, 'x');
    delete new int(3);
  });
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(allocationsIn([] {}), 0u);
}

struct SteadyWorld {
  const char* name;
  void (*fill)(ofApp&);
  bool sounds;  // contact sounds expected among the steady ticks
};

void PrintTo(const SteadyWorld& w, std::ostream* os) {
  *os << w.name;
}

class SteadyTicks : public ::testing::TestWithParam<SteadyWorld> {};

// What the counted ticks went through, so that a world that has gone quiet
// cannot pass for a steady one.
struct Seen {
  int steadyTicks = 0;
  int eventTicks = 0;
  int plays = 0;
  int births = 0;  // ticks after which the list was longer
  int deaths = 0;  // ticks after which it was shorter
  std::vector<std::string> allocatingTicks;
};

TEST_P(SteadyTicks, AllocateNothing) {
  const SteadyWorld world = GetParam();
  std::unique_ptr<ofApp> app = gameTest::startProgram(7);
  globalData::gameinGalaxyMode = false;
  app->setupLevel(4242, 5.0f);
  world.fill(*app);
  app->graceTimer = 0;
  app->warpTimer = 0;
  globalData::kemMouseX = 700;
  globalData::kemMouseY = 200;
  const int64_t game = globalData::gameSeed;

  // The recording is the test's own: emptied before every tick, its storage kept.
  std::vector<SoundCall>& sounds = ofkit::headless::soundCalls();
  sounds.reserve(4096);
  uint64_t now = ofkit::headless::time();
  int moves = 0;
  auto tick = [&] {
    sounds.clear();
    // The pointer moves a pixel back and forth, so the kit hands on an event every frame.
    const float wobble = static_cast<float>(moves++ % 2);
    ofkit::headless::queueMouseMove(700 + wobble, 200 + wobble);
    now = gameTest::gameTickDueFrom(now);
    ofkit::headless::setTime(now);
    return allocationsIn([&] { ofkit::headless::runFrameWithoutDrawing(*app); });
  };
  // The first contact pass sizes its scratch to the list.
  tick();

  Seen seen;
  for (int t = 1; t <= 600; ++t) {
    const size_t lines = app->popUp.lines.size();
    const size_t bodies = app->entities.size();
    const uint64_t n = tick();
    ASSERT_EQ(app->warpTimer, 0) << "tick " << t << " built a level";
    ASSERT_EQ(globalData::gameSeed, game) << "tick " << t << " started a new game";
    if (app->popUp.lines.size() > lines) {
      ++seen.eventTicks;
      continue;
    }
    ++seen.steadyTicks;
    for (const SoundCall& c : sounds) {
      seen.plays += c.kind == SoundCall::Play;
    }
    // A tick can do both; these count the ticks that show one.
    seen.births += app->entities.size() > bodies;
    seen.deaths += app->entities.size() < bodies;
    if (n != 0) {
      seen.allocatingTicks.push_back("tick " + std::to_string(t) + ": " + std::to_string(n));
    }
  }

  EXPECT_EQ(seen.allocatingTicks, std::vector<std::string>{});
  const std::string summary =
      std::to_string(seen.steadyTicks) + " steady ticks, " + std::to_string(seen.eventTicks) +
      " with a ticker line; " + std::to_string(seen.plays) + " plays, " +
      std::to_string(seen.births) + " births, " + std::to_string(seen.deaths) + " deaths";
  EXPECT_GE(seen.steadyTicks, 590) << summary;
  EXPECT_GT(seen.births, 0) << summary;
  EXPECT_GT(seen.deaths, 0) << summary;
  if (world.sounds) {
    EXPECT_GT(seen.plays, 0) << summary;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, SteadyTicks,
    ::testing::Values(SteadyWorld{"spread", gameTest::fillWithCreatures, true},
                      SteadyWorld{"crowded", gameTest::crowdRoundTheShip, true},
                      SteadyWorld{"stackedStars", gameTest::stackStarsAwayFromTheShip, false}),
    [](const ::testing::TestParamInfo<SteadyWorld>& info) { return std::string(info.param.name); });

}  // namespace
