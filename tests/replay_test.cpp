// Replays that pin every rule and what the player sees and hears: fixed kit
// seeds with a scripted input (tests/replayScript.h), run headless, and at
// fixed frames the digest of the whole world and the digest of every call
// the game made to the kit since the frame before (each draw with its
// colour, fill, line width and font, each sound call with its player's
// state, each font load and window call, and that frame's batches for the
// renderer), compared with the values below. Any change to what the game
// does with a seed and an input, however small (one draw moved, one float
// rounded another way, a sound played once instead of looping), shows as a
// different digest from some frame on.
//
// TOLVEX_REPLAY_SUMMARY=1 prints, for each script, what it reached and its
// digests as rows for the tables; a failure prints the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "replayScript.h"

namespace {

using replay::Aim;
using replay::Script;

constexpr uint64_t k2p24 = uint64_t{1} << 24;

// name, kit seed, input seed, window, frames, aim; the mean frames between
// releases of space, k, l, and f or g; resizes {frame, w, h}; pauses
// {frame, ms}; clock jumps {frame, to}; slow frames {from, to, ms per read}.
// clang-format off
const Script kScripts[] = {
    {"allies", 11, 8, 1024, 768, 20000, Aim::Ally,
     300, 9000, 9000, 5000,
     {{4000, 800, 600}, {7000, 1280, 800}, {12000, 1024, 768}},
     {{2500, 4000}, {9000, 65000}},
     {{6000, k2p24 + 1001}},
     {{1500, 2100, 1}, {10000, 10400, 2}}},
    {"planets", 12, 15, 1280, 720, 20000, Aim::Planet,
     0, 0, 7000, 8000,
     {{3000, 1024, 768}, {11000, 640, 480}, {11600, 1920, 1080}},
     {{5000, 3600000}, {14000, 2500}},
     {{2000, k2p24 + 7}, {15000, 4 * k2p24 + 3}},
     {{8000, 8500, 7}}},
    {"stars", 13, 15, 800, 600, 20000, Aim::Star,
     1200, 0, 0, 0,
     {{9000, 1024, 768}, {16000, 320, 200}, {16400, 1024, 768}},
     {{1000, 30000}},
     {{12000, k2p24 + 250}},
     {{4000, 4300, 3}, {17000, 17800, 1}}},
};
// clang-format on

// The digests at replay::digestFrames for each script, in the order above.
// They pin the rules as they are today. A commit that changes a rule on
// purpose changes these in the same commit, and its message says which rule
// changed and why; a digest that changes without such a reason is a fault.
const std::vector<uint64_t> kExpected[] = {
    {0x671c5b6e0af0e35aull, 0xf956e118257baca8ull, 0x368514a46e9a0fd5ull, 0x59b4015a4850861cull,
     0xc37df69cd0d66740ull, 0x20fb07a1d5a7c8e1ull, 0x5dab7c4ac88c7ff2ull, 0x48aadcfb1a8342a6ull,
     0x4f4a5c4e8ec73cddull, 0xe6385e5c48c1c6a9ull, 0x5c371ece0b789704ull},
    {0xa78299d4a99fbcceull, 0xab5a75e08b2a275eull, 0xf60525a587a5100eull, 0x9c2b69dce7c5e202ull,
     0xe5f0228991d7270cull, 0xa1ccc5a54c5f3b6cull, 0xc0857d0eae3074eeull, 0x41c661e65970aac5ull,
     0x073d41b40d18ec66ull, 0xc92c4c4f28cdff3bull, 0xb02bb70876bc643full},
    {0x95571137681f3af1ull, 0x5768399b6754fd85ull, 0x9771007522cabeddull, 0x086a113e1c7de3b7ull,
     0x949119c5590408cfull, 0xc54815288b9837beull, 0xde7dbbfd303c6741ull, 0x61d2823f7e50124bull,
     0x601afd0545e9ca4aull, 0xb024abea437b701eull, 0xfa13a784ae9edc66ull},
};

// The digests of the calls at the same frames, in the same order. What the
// game draws or plays, and how the kit draws it, is pinned here: a commit
// that changes either on purpose changes these in the same commit and says
// why; one that changes them without such a reason is a fault. The world
// digests above stay as they are when only the calls change.
const std::vector<uint64_t> kExpectedCalls[] = {
    {0xe8ea1819b4da0e39ull, 0xca69bc17b6de356aull, 0x2088ca6919769498ull, 0xff4c46b566cae882ull,
     0x7e0fb5ca708a5699ull, 0xea8508477b1313e9ull, 0x78755155d6bfa178ull, 0x1ddf0aeb9408bcffull,
     0x716cb3b2ce5aec39ull, 0x27708bc5ccc97567ull, 0xb69441c5d2cb3f41ull},
    {0xf5d8208456fc344full, 0x6ba5bb13a6f84c79ull, 0x2f58d54dac4fd9e7ull, 0x50081c6256d8b814ull,
     0x41d0bc8da43a437eull, 0x949a24e405f4b76full, 0x1369bfa9f4fef77full, 0xacba3a2dc519fcf0ull,
     0xa3445f4c1938674dull, 0x709ab635ef95a8c8ull, 0x176da18720a58d65ull},
    {0xe07471a714ec7f85ull, 0x19cf0410d14485dcull, 0xe66859482d93f136ull, 0xc9b6c318f5c21d18ull,
     0x20d3d6f7681d5e7aull, 0x7e5ddc875880133full, 0xd3c5adef0abe750dull, 0x6249b3f3c31c679cull,
     0x3958c993a1f554e5ull, 0x073d6f97ec0e296cull, 0x8ed219efbeca0342ull},
};

std::string report(const Script& s, const replay::Run& run, const std::vector<uint64_t>& got) {
  return std::string("replay ") + s.name + ": " + run.events().describe() +
         "\n  digests: " + replay::asTableRow(got) +
         "\n  calls:   " + replay::asTableRow(run.callDigests());
}

// The first digest that differs from the table's, as a failure. A world
// digest is the world at its frame; a call digest spans the frames since the
// one before.
enum class Spans { Frame, FramesSince };
void expectDigests(const std::vector<uint64_t>& got, const std::vector<uint64_t>& expected,
                   const std::vector<int>& at, Spans spans, const char* what) {
  ASSERT_EQ(got.size(), at.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (i >= expected.size() || got[i] != expected[i]) {
      if (spans == Spans::Frame) {
        ADD_FAILURE() << what << " differs from frame " << at[i] << " on (digest " << i << ")";
      } else if (i == 0) {
        ADD_FAILURE() << what << " differ in the set-up (digest 0)";
      } else {
        ADD_FAILURE() << what << " differ in frames " << at[i - 1] + 1 << " to " << at[i]
                      << " (digest " << i << ")";
      }
      break;
    }
  }
  EXPECT_EQ(got.size(), expected.size());
}

class Replay : public ::testing::TestWithParam<size_t> {};

// The digests, and what the script is there for: a rule change that keeps a
// script from reaching these states needs a new script, not just new digests.
TEST_P(Replay, PinsTheWholeWorldAtFixedFrames) {
  const Script& s = kScripts[GetParam()];
  replay::Run run(s);
  const std::vector<uint64_t> got = run.play();
  const std::vector<int> at = replay::digestFrames(s);
  expectDigests(got, kExpected[GetParam()], at, Spans::Frame, "the world");
  expectDigests(run.callDigests(), kExpectedCalls[GetParam()], at, Spans::FramesSince,
                "the calls to the kit");

  const gameTest::GameEvents& e = run.events();
  EXPECT_GE(e.systems, 1u);
  EXPECT_GE(e.homeReturns, 1u);
  EXPECT_GE(e.shipDeaths, 1u);
  EXPECT_GE(e.newGames, 1u);
  EXPECT_GE(e.alliesWon, 1u);
  EXPECT_GE(e.planetsVisited, 1u);
  EXPECT_GE(e.kivoraStarts, 2u);
  const uint64_t atAim = s.aim == Aim::Ally     ? e.kivoraAtAlly
                         : s.aim == Aim::Planet ? e.kivoraAtPlanet
                                                : e.kivoraAtStar;
  EXPECT_GE(atAim, 1u) << "no Kivora start at the script's aim";

  if (HasFailure() || std::getenv("TOLVEX_REPLAY_SUMMARY") != nullptr) {
    std::printf("%s\n", report(s, run, got).c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Replay,
                         ::testing::Range(size_t{0}, sizeof kScripts / sizeof kScripts[0]),
                         [](const ::testing::TestParamInfo<size_t>& p) {
                           return std::string(kScripts[p.param].name);
                         });

// A second program run in the same process starts from the state a fresh
// program has: nothing of the first run's game-wide variables, clocks or
// kit leaks into it.
TEST(ReplayStart, ASecondRunStartsLikeAFreshOne) {
  const Script& s = kScripts[0];
  const uint64_t fresh = replay::Run(s).digest();
  Script shortened = s;
  shortened.frames = 3000;
  replay::Run first(shortened);
  first.play();
  ASSERT_NE(first.digest(), fresh);
  EXPECT_EQ(replay::Run(s).digest(), fresh);
}

}  // namespace
