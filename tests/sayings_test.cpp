/*
 * Checks ofApp's list of sayings and its random chooser against the headless kit. Each test gets a
 * fresh app on a 1024 by 768 headless kit whose setupSayings has run once, so the list starts at
 * 41 lines and currentSaying is untouched. The chooser tests reseed the kit's stream and read its
 * count of random draws. That way they pin both what getsaying returns and how many draws it
 * takes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ofApp.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

class Sayings : public ::testing::Test {
protected:
  void SetUp() override {
    ofkit::headless::install(1024, 768, 1);
    app = std::make_unique<ofApp>();
    app->setupSayings();
  }

  static uint64_t draws() { return ofkit::headless::randomDrawCount(); }

  std::unique_ptr<ofApp> app;
};

TEST_F(Sayings, FortyOneDistinctLinesExactlyAsWritten) {
  const auto& s = app->sayings;
  ASSERT_EQ(s.size(), 41u);
  EXPECT_EQ(s[0], "eyes lowered we back into a new era");
  EXPECT_EQ(s[1], "when we shall move, we move in colour");
  EXPECT_EQ(s[13], "the rosy blush of its laughing heir, the Enlightenment");
  EXPECT_EQ(s[25], "art is the real");
  EXPECT_EQ(s[36], "i miss my mother and I am afraid to die");
  EXPECT_EQ(s[40], "the beauty of discord was there all along");
  EXPECT_EQ(std::set<std::string>(s.begin(), s.end()).size(), 41u);
  for (const std::string& line : s) {
    EXPECT_GE(line.size(), 15u) << line;
    EXPECT_LE(line.size(), 61u) << line;
    EXPECT_NE(line.front(), ' ') << line;
    EXPECT_NE(line.back(), ' ') << line;
  }
  EXPECT_TRUE(app->currentSaying.empty());
}

TEST_F(Sayings, FillingAppendsWithoutClearing) {
  app->setupSayings();
  ASSERT_EQ(app->sayings.size(), 82u);
  EXPECT_EQ(app->sayings[41], app->sayings[0]);
}

// Reads the draws a saying should take straight off the stream, then checks
// getsaying against them: index, chance, and on a chance below 20 the word
// count followed by the sentence's own draws.
TEST_F(Sayings, ChooserDrawsIndexThenChanceThenMaybeASentence) {
  std::set<int> indexesKept;
  int replaced = 0;
  for (int seed = 1; seed <= 3000; seed++) {
    ofSeedRandom(seed);
    int index = static_cast<int>(ofRandom(0, 41));
    float chance = ofRandom(0, 100);
    std::string expected = app->sayings[index];
    // The count is compared right after a fresh seed, so 2 stands for the index draw and the
    // chance draw alone.
    uint64_t expectedDraws = 2;
    if (chance < 20) {
      int words = static_cast<int>(ofRandom(1, 8));
      nameGenClass other;
      expected = other.getSentence(words);
      expectedDraws = draws();
    }

    ofSeedRandom(seed);
    std::string saying = app->getsaying();
    ASSERT_EQ(saying, expected) << "seed " << seed;
    ASSERT_EQ(draws(), expectedDraws) << "seed " << seed;

    if (chance < 20) {
      replaced++;
      EXPECT_EQ(saying.front(), ' ');
      EXPECT_GT(expectedDraws, 3u);
    } else {
      indexesKept.insert(index);
    }
  }
  EXPECT_EQ(indexesKept.size(), 41u) << "every line, the last included, can come out";
  // Chance is below 20 out of 100 about one time in five, near 600 of 3000 seeds, and the bounds
  // leave room on either side.
  EXPECT_GT(replaced, 450);
  EXPECT_LT(replaced, 750);
}

TEST_F(Sayings, GeneratedSayingHasOneToSevenWords) {
  for (int seed = 1; seed <= 1500; seed++) {
    ofSeedRandom(seed);
    std::string saying = app->getsaying();
    // A generated saying starts with a space and puts one before each word, so counting spaces
    // counts words: " a b c" has three.
    if (saying.front() != ' ') {
      continue;
    }
    int words = 0;
    for (char c : saying) {
      words += c == ' ';
    }
    EXPECT_GE(words, 1) << saying;
    EXPECT_LE(words, 7) << saying;
    EXPECT_NE(saying.back(), ' ') << saying;
  }
}

TEST_F(Sayings, ChooserWritesNothingOfTheApp) {
  app->currentSaying = "kept";
  ofSeedRandom(11);
  app->getsaying();
  EXPECT_EQ(app->currentSaying, "kept");
  EXPECT_EQ(app->sayings.size(), 41u);
}

}  // namespace
