// A run saved between two frames and restored later, after anything at all
// ran in between, plays on exactly as it played on from the save: every field
// of every body, the app, the game-wide variables, the clocks, each frame's
// draws, the sound calls and the random stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pointerAim.h"
#include "programMessUp.h"
#include "programOutcome.h"
#include "programRestart.h"
#include "programSnapshot.h"
#include "worldHash.h"

namespace {

using gameTest::Outcome;
using ofkit::headless::DrawCall;

uint64_t digestOfDraws(const std::vector<DrawCall>& draws) {
  worldHash::Fnv1a h;
  for (const DrawCall& d : draws) {
    h.add(gameTest::drawCallLine(d));
  }
  return h.value();
}

struct Played {
  std::vector<uint64_t> frames;  // each frame's draws, then the world after it
  int levelBuilds = 0;
  int kivoraStarts = 0;
};

// Play from wherever the run stands: the pointer on the nearest body of a
// kind that changes every 150 ticks (stars, allies, creatures), a button held
// now and then, the game's keys, a resize, every frame drawn.
Played playOn(ofApp& app, int ticks, int variant) {
  Played p;
  uint64_t now = ofkit::headless::time();
  for (int tick = 0; tick < ticks; ++tick) {
    const int phase = (tick / 150 + variant) % 3;
    const size_t slot = gameTest::nearestBody(app, [phase](const tavEntityClass& b) {
      return phase == 0   ? b.kind == -2 && !b.explored
             : phase == 1 ? b.recruitable && !b.recruited
                          : b.kind > 0 && !b.dead;
    });
    const ofVec3f aim = gameTest::pointerToward(app.entities[slot].pos);
    ofkit::headless::queueMouseMove(aim.x, aim.y);
    if (tick % 97 == 13) {
      ofkit::headless::queueMousePress(aim.x, aim.y, tick % 3);
    }
    if (tick % 97 == 40) {
      ofkit::headless::queueMouseRelease(aim.x, aim.y, tick % 3);
    }
    if (tick % 211 == 100) {
      const int keys[] = {'k', 'l', ' ', 'f', 'g'};
      ofkit::headless::queueKeyPress(keys[(tick / 211 + variant) % 5]);
      ofkit::headless::queueKeyRelease(keys[(tick / 211 + variant) % 5]);
    }
    if (tick == ticks / 2 && variant == 2) {
      ofkit::headless::setWindowSize(900, 640);
    }
    const bool galaxyBefore = globalData::gameinGalaxyMode;
    const int kivoraBefore = app.kivoraTimer;
    now = gameTest::gameTickDueFrom(now) + static_cast<uint64_t>(tick % 5 == 0);
    ofkit::headless::setTime(now);
    ofkit::headless::drawCalls().clear();
    ofkit::headless::runFrame(app);
    p.frames.push_back(digestOfDraws(ofkit::headless::drawCalls()));
    p.frames.push_back(worldHash::ofGame(app));
    p.levelBuilds += galaxyBefore != globalData::gameinGalaxyMode;
    p.kivoraStarts += app.kivoraTimer > kivoraBefore;
  }
  return p;
}

struct SnapshotCase {
  unsigned kitSeed;
  int width, height;
  int leadTicks;  // played before the save
};

class ProgramSnapshotRestore : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(ProgramSnapshotRestore, PlaysOnAsFromTheSave) {
  const SnapshotCase c = GetParam();
  std::unique_ptr<ofApp> app = gameTest::startProgram(c.kitSeed, c.width, c.height);
  const Played lead = playOn(*app, c.leadTicks, 0);
  // The save must come from deep in a game, or it tests little.
  ASSERT_GE(lead.levelBuilds, 1);

  const gameTest::ProgramSnapshot saved = gameTest::saveProgram(*app);
  const Outcome atSave = gameTest::outcomeOf(*app);
  const Played first = playOn(*app, 600, 1);
  const Outcome afterFirst = gameTest::outcomeOf(*app);
  ASSERT_GE(first.levelBuilds + first.kivoraStarts, 1);

  // Another program in another window (so another saying font), then the
  // leftovers of yet another.
  gameTest::restartProgram(*app, c.kitSeed + 7, 333, 999);
  playOn(*app, 200, 2);
  gameTest::messUp(*app);

  ASSERT_TRUE(gameTest::restoreProgram(*app, saved));
  gameTest::expectSameOutcome(gameTest::outcomeOf(*app), atSave);
  const Played again = playOn(*app, 600, 1);
  EXPECT_EQ(again.frames, first.frames);
  gameTest::expectSameOutcome(gameTest::outcomeOf(*app), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramSnapshotRestore,
                         ::testing::Values(SnapshotCase{4, 1024, 768, 900},
                                           SnapshotCase{9, 320, 240, 900},
                                           SnapshotCase{2, 1024, 768, 1500}));

TEST(ProgramSnapshot, NeedsTheKitItWasTakenUnder) {
  std::unique_ptr<ofApp> app = gameTest::startProgram(3);
  const gameTest::ProgramSnapshot saved = gameTest::saveProgram(*app);
  std::unique_ptr<ofApp> other = gameTest::startProgram(3);
  EXPECT_FALSE(gameTest::restoreProgram(*other, saved));
}

}  // namespace
