// Replays that pin every rule and what the player sees and hears: fixed kit
// seeds with a scripted input (tests/replayScript.h), run headless, and at
// fixed frames three digests compared with the values below: the whole
// world; every call the game made to the kit since the frame before (each
// draw with its colour, fill, line width and font, each sound call with its
// player's state and what the sound device was asked, each font load and
// window call); and the batches the kit handed its renderer in that frame
// (the kit's own tessellation, and where the glyphs landed). Any change to
// what the game does with a seed and an input, however small (one draw
// moved, one float rounded another way, a sound played once instead of
// looping), shows as a different digest from some frame on.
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

// The digests of the calls and of the batches at the same frames, in the
// same order. What the game draws or plays is pinned by the calls; how the
// kit draws it by the batches, which also follow the FreeType and C library
// the kit is built on (glyph metrics, cos and sin). A commit that changes
// either on purpose changes these in the same commit and says why; one that
// changes them without such a reason is a fault. The world digests above
// stay as they are when only the calls or the batches change.
const std::vector<uint64_t> kExpectedCalls[] = {
    {0x1dbf25baf54db094ull, 0xb9c8494263119de6ull, 0x1d813f5722454302ull, 0x06100b4b608e1a9bull,
     0x4a95c410be71ff2bull, 0x4e5839a5c7ef2f5full, 0x47d2898573987627ull, 0x2df1a183857673c1ull,
     0x9758760616718be2ull, 0x4eabb1599acd7403ull, 0x61cec08c6cec3714ull},
    {0xe87ad1cd381187ffull, 0xe9948af526f5cf1full, 0xd884f24edda1eeeaull, 0x6f0b01486b0fc0e5ull,
     0xcdeb9d7475eb1462ull, 0x97e8f12fe20147e4ull, 0x74a5eb7fc5641f7cull, 0x95046d572c319aa4ull,
     0x2f45a0e2fc60e565ull, 0x642511ac3648a57aull, 0x68c784c7b0f59293ull},
    {0x1b0801c79e753458ull, 0x7057b80282cc93f3ull, 0x75ed46ae6905f116ull, 0x63a153f3fd99301full,
     0xa5a56e29a320a035ull, 0x5b4a74db73524ac2ull, 0x1f6401f193329c27ull, 0x6c875c2dd311e524ull,
     0x763ee5ae6c0a43e2ull, 0xf2cb52caf57f4518ull, 0x3373c5509fcd398eull},
};
const std::vector<uint64_t> kExpectedBatches[] = {
    {0x0a405354391d39b9ull, 0x3542cb1bfb8eeb9aull, 0x9990f7c2720b1f48ull, 0xdbabc418c91c28a5ull,
     0x7ce7950fe273b006ull, 0xeb28abcb52c5d4f6ull, 0x65b6204e2d58aacbull, 0x7ec2859caaff8b3cull,
     0x1adc6cf24f0aebb3ull, 0x027424632f28fe1cull, 0x138ff5680142ba9full},
    {0x0a405354391d39b9ull, 0x28930895b4304f6full, 0x7d64dfed39914f5dull, 0x4d5d2d1a2c7051edull,
     0x869f38a9396319baull, 0x2a9d3d51b47b81a2ull, 0xda0b29b201d3690eull, 0x76d2e64f6ca10c14ull,
     0x389b40b488745e6dull, 0x6db61f3983731a12ull, 0x34bb926d15f402efull},
    {0x0a405354391d39b9ull, 0xca60e4f314838f3bull, 0x4c85d57f8a497412ull, 0x5cda16deff8f8d15ull,
     0x4b9279d492bddcc8ull, 0x6c0b11f32a10dcfeull, 0xaba6aaa9402da766ull, 0xfb8633124f4ab3ecull,
     0xebdc2a9116afb48full, 0xb7c0fef056d14dadull, 0xafb4551d5da64dbbull},
};

std::string report(const Script& s, const replay::Run& run, const std::vector<uint64_t>& got) {
  return std::string("replay ") + s.name + ": " + run.events().describe() +
         "\n  digests: " + replay::asTableRow(got) +
         "\n  calls:   " + replay::asTableRow(run.callDigests()) +
         "\n  batches: " + replay::asTableRow(run.batchDigests());
}

// The first digest that differs from the table's, as a failure.
enum class Spans {
  Since,     // the world as it stands at the digest's frame
  FramesTo,  // the calls since the digest before
  TheFrame,  // the digest's frame alone
};
void expectDigests(const std::vector<uint64_t>& got, const std::vector<uint64_t>& expected,
                   const std::vector<int>& at, Spans spans, const char* what) {
  ASSERT_EQ(got.size(), at.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (i >= expected.size() || got[i] != expected[i]) {
      if (spans == Spans::Since) {
        ADD_FAILURE() << what << " differs from frame " << at[i] << " on (digest " << i << ")";
      } else if (spans == Spans::TheFrame) {
        ADD_FAILURE() << what << " differs in frame " << at[i] << " (digest " << i << ")";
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
  expectDigests(got, kExpected[GetParam()], at, Spans::Since, "the world");
  expectDigests(run.callDigests(), kExpectedCalls[GetParam()], at, Spans::FramesTo,
                "the calls to the kit");
  expectDigests(run.batchDigests(), kExpectedBatches[GetParam()], at, Spans::TheFrame,
                "what the kit handed its renderer");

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
  uint64_t freshWorld = 0, freshCalls = 0;
  {
    const replay::Run fresh(s);
    freshWorld = fresh.digest();
    freshCalls = fresh.callDigest();
  }
  Script shortened = s;
  shortened.frames = 3000;
  replay::Run first(shortened);
  first.play();
  ASSERT_NE(first.digest(), freshWorld);
  const replay::Run second(s);
  EXPECT_EQ(second.digest(), freshWorld);
  // The kit's start, the app's construction and its setup make the same calls.
  EXPECT_EQ(second.callDigest(), freshCalls);
}

}  // namespace
