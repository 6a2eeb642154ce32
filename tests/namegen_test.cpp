/*
 * Tests nameGenClass, which turns rolls drawn from the shared ofRandom stream into letters through
 * a fixed table of roll ranges. The tests seed that stream, read the same rolls the generator will
 * see, and build the expected text from letterForRoll. They also check how many draws each call
 * makes, using the counter kept by the headless runtime. The expected counts show that a reseed
 * starts the count again. The text also depends on the order of draws: a word takes one draw per
 * letter, a name takes two per letter, and a sentence takes a length draw before each word.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "nameGenClass.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

class NameGen : public ::testing::Test {
protected:
  // A fresh headless install per test, so every test starts with a new window and a draw count of
  // zero.
  void SetUp() override { ofkit::headless::install(1024, 768, 1); }

  // The number of ofRandom draws made since the last install or reseed.
  static uint64_t draws() { return ofkit::headless::randomDrawCount(); }

  // The raw letter rolls a seed gives, read straight off the shared generator.
  static std::vector<int> rolls(int seed, int count) {
    // Seeding before reading makes these rolls the start of a known stream.
    ofSeedRandom(seed);
    std::vector<int> out;
    for (int i = 0; i < count; i++) {
      // The cast truncates, so a roll lands between 1 and 99 as long as the draw stays below 100.
      out.push_back(static_cast<int>(ofRandom(1, 100)));
    }
    // Reseeding rewinds the stream, so the code under test draws these same rolls. It also
    // restarts the draw count, so only that code's draws are counted.
    ofSeedRandom(seed);
    return out;
  }
};

// The letter given by every roll from firstRoll to lastRoll, both ends included.
struct LetterRange {
  char letter;
  int firstRoll;
  int lastRoll;
};

// The rows are in roll order and their widths set how often each letter comes up: 'e' covers 11
// rolls, while 'v', 'w' and 'k' cover one each. No row has x, z, q or j.
const LetterRange kRanges[] = {
    {'e', 1, 11},  {'a', 12, 19}, {'i', 20, 27}, {'r', 28, 35}, {'t', 36, 42}, {'o', 43, 50},
    {'n', 51, 56}, {'s', 57, 61}, {'l', 62, 67}, {'c', 68, 72}, {'u', 73, 75}, {'p', 76, 79},
    {'m', 80, 82}, {'d', 83, 85}, {'h', 86, 88}, {'g', 89, 90}, {'b', 91, 92}, {'y', 93, 94},
    {'f', 95, 96}, {'v', 97, 97}, {'w', 98, 98}, {'k', 99, 99},
};

// Finds the letters that kRanges leaves out, in either case.
bool hasUnreachableLetter(const std::string& s) {
  return s.find_first_of("xzqjXZQJ") != std::string::npos;
}

// Checks that the ranges follow on without gaps. After 99 rolls expectedRoll ends at 100, and each
// roll maps to its row's letter in both cases.
TEST_F(NameGen, EveryRollGivesTheLetterOfItsRange) {
  int expectedRoll = 1;
  for (const LetterRange& range : kRanges) {
    for (int roll = range.firstRoll; roll <= range.lastRoll; roll++) {
      EXPECT_EQ(roll, expectedRoll) << "ranges must tile 1..99";
      expectedRoll++;
      EXPECT_EQ(nameGenClass::letterForRoll(roll, false), std::string(1, range.letter))
          << "roll " << roll;
      EXPECT_EQ(nameGenClass::letterForRoll(roll, true),
                std::string(1, static_cast<char>(std::toupper(range.letter))))
          << "roll " << roll;
    }
  }
  EXPECT_EQ(expectedRoll, 100);
}

TEST_F(NameGen, RollsAtTheThresholds) {
  struct Case {
    int roll;
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {{11, "e", "E"}, {12, "a", "A"}, {42, "t", "T"}, {43, "o", "O"},
                        {97, "v", "V"}, {98, "w", "W"}, {99, "k", "K"}};
  for (const Case& c : cases) {
    EXPECT_EQ(nameGenClass::letterForRoll(c.roll, false), c.lower) << "roll " << c.roll;
    EXPECT_EQ(nameGenClass::letterForRoll(c.roll, true), c.upper) << "roll " << c.roll;
  }
  // Only the integer test of the last entry takes a roll past 99.01.
  EXPECT_EQ(nameGenClass::letterForRoll(100, false), "j");
  EXPECT_EQ(nameGenClass::letterForRoll(100, true), "J");
}

// First checks every roll from 1 to 99 in the table. Then checks 500 rounds of names, words and
// sentences made from real draws.
TEST_F(NameGen, NoRollADrawCanMakeGivesXZQOrJ) {
  for (int roll = 1; roll <= 99; roll++) {
    EXPECT_FALSE(hasUnreachableLetter(nameGenClass::letterForRoll(roll, false))) << roll;
    EXPECT_FALSE(hasUnreachableLetter(nameGenClass::letterForRoll(roll, true))) << roll;
  }
  nameGenClass gen;
  std::string all;
  for (int i = 0; i < 500; i++) {
    all += gen.getName(8) + gen.getWord(7) + gen.getSentence(3);
  }
  EXPECT_FALSE(hasUnreachableLetter(all));
}

// A new generator starts with lastRoll 1 and a buffer of one space. Each letter call then uses
// exactly one draw, first r[0] and then r[1], and leaves lastRoll at 101 whatever the roll was.
TEST_F(NameGen, LetterDrawIsOneDrawAndLeavesRollAt101) {
  nameGenClass gen;
  EXPECT_EQ(gen.lastRoll, 1);
  EXPECT_EQ(gen.buffer, " ");
  std::vector<int> r = rolls(5, 2);
  EXPECT_EQ(gen.getRandomLetter(), nameGenClass::letterForRoll(r[0], false));
  EXPECT_EQ(draws(), 1u);
  EXPECT_EQ(gen.lastRoll, 101);
  EXPECT_EQ(gen.getRandomUpperCaseLetter(), nameGenClass::letterForRoll(r[1], true));
  EXPECT_EQ(draws(), 2u);
  EXPECT_EQ(gen.lastRoll, 101);
}

// A count of 7 gives 8 letters, one per draw in stream order, and the finished word is left in
// buffer.
TEST_F(NameGen, WordTakesOneDrawPerLetterInStreamOrder) {
  for (int seed : {1, 2, 77, 4096}) {
    std::vector<int> r = rolls(seed, 8);
    std::string expected;
    for (int roll : r) {
      expected += nameGenClass::letterForRoll(roll, false);
    }
    nameGenClass gen;
    EXPECT_EQ(gen.getWord(7), expected) << "seed " << seed;
    EXPECT_EQ(draws(), 8u);
    EXPECT_EQ(gen.buffer, expected);
  }
}

// getName(8) gives 9 letters from 18 draws. Letter i comes from draw 2i+1, so each even draw is
// used up unread, and only the first letter is upper case.
TEST_F(NameGen, NameSpendsAnUnreadDrawBeforeEveryLetter) {
  for (int seed : {1, 2, 77, 4096}) {
    std::vector<int> r = rolls(seed, 18);
    std::string expected;
    for (int i = 0; i < 9; i++) {
      expected += nameGenClass::letterForRoll(r[2 * i + 1], i == 0);
    }
    nameGenClass gen;
    EXPECT_EQ(gen.getName(8), expected) << "seed " << seed;
    EXPECT_EQ(draws(), 18u);
    EXPECT_EQ(gen.buffer, expected);
  }
}

TEST_F(NameGen, LengthsAndDrawsByCount) {
  struct Case {
    int count;
    size_t letters;
  };
  // Counts below 1 count as 2.
  const Case cases[] = {{-3, 3}, {0, 3}, {1, 2}, {4, 5}, {7, 8}, {8, 9}};
  nameGenClass gen;
  for (const Case& c : cases) {
    // A different seed for each case, reused for the name, so the word and the name start from the
    // same stream.
    ofSeedRandom(c.count + 100);
    std::string word = gen.getWord(c.count);
    EXPECT_EQ(word.size(), c.letters) << "word count " << c.count;
    EXPECT_EQ(draws(), c.letters);
    for (char ch : word) {
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch))) << word;
    }

    ofSeedRandom(c.count + 100);
    std::string name = gen.getName(c.count);
    ASSERT_EQ(name.size(), c.letters) << "name count " << c.count;
    EXPECT_EQ(draws(), 2 * c.letters);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
    for (size_t i = 1; i < name.size(); i++) {
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[i]))) << name;
    }
  }
}

// Counts of zero or below give an empty string without touching the stream.
TEST_F(NameGen, SentenceOfNoWordsIsEmptyAndDrawsNothing) {
  nameGenClass gen;
  for (int count : {0, -2}) {
    EXPECT_EQ(gen.getSentence(count), "");
    EXPECT_EQ(draws(), 0u);
  }
}

// Rebuilds the sentence from the same seeded stream. For each of the 4 words there is a length
// draw k from 1 to 7, then a space, then k+1 letters. The expected draw count is taken before the
// reseed resets it.
TEST_F(NameGen, SentenceDrawsEachWordsLengthThenItsLetters) {
  for (int seed : {3, 9, 1234}) {
    ofSeedRandom(seed);
    std::string expected;
    for (int w = 0; w < 4; w++) {
      int k = static_cast<int>(ofRandom(1, 8));
      expected += " ";
      for (int i = 0; i <= k; i++) {
        expected += nameGenClass::letterForRoll(static_cast<int>(ofRandom(1, 100)), false);
      }
    }
    uint64_t expectedDraws = draws();

    ofSeedRandom(seed);
    nameGenClass gen;
    std::string sentence = gen.getSentence(4);
    EXPECT_EQ(sentence, expected) << "seed " << seed;
    EXPECT_EQ(draws(), expectedDraws);
  }
}

// One word is a space and then 2 to 8 letters, so the size runs from 3 to 9. The space takes no
// draw, which makes the draw count equal the size.
TEST_F(NameGen, OneWordSentenceIsASpaceThenTwoToEightLetters) {
  nameGenClass gen;
  for (int seed = 1; seed <= 200; seed++) {
    ofSeedRandom(seed);
    std::string s = gen.getSentence(1);
    ASSERT_GE(s.size(), 3u);
    ASSERT_LE(s.size(), 9u);
    EXPECT_EQ(s[0], ' ');
    EXPECT_EQ(s.find(' ', 1), std::string::npos) << s;
    EXPECT_EQ(draws(), s.size()) << "one length draw and one per letter";
  }
}

// A used instance, a fresh one and a copy of the used one all give the same text from seed 99. So
// lastRoll and buffer left over from earlier calls do not change what comes out.
TEST_F(NameGen, SameStreamGivesSameTextWhicheverInstance) {
  nameGenClass used;
  ofSeedRandom(42);
  used.getName(5);
  used.getSentence(2);
  nameGenClass copy = used;

  ofSeedRandom(99);
  std::string a = used.getName(8) + used.getSentence(3) + used.getWord(4);
  ofSeedRandom(99);
  nameGenClass fresh;
  std::string b = fresh.getName(8) + fresh.getSentence(3) + fresh.getWord(4);
  ofSeedRandom(99);
  std::string c = copy.getName(8) + copy.getSentence(3) + copy.getWord(4);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
}

}  // namespace
