#include "nameGenClass.h"

#include "ofMain.h"

namespace {

struct LetterEntry {
  double below;
  char lower;
  char upper;
};

// Tested in this order. The roll is a whole number, so 99 is taken by k and
// x, z, q and j are never reached; they stay in the table all the same.
const LetterEntry kLetters[] = {
    {11.42, 'e', 'E'}, {19.98, 'a', 'A'}, {27.92, 'i', 'I'}, {35.43, 'r', 'R'}, {42.89, 't', 'T'},
    {50.01, 'o', 'O'}, {56.42, 'n', 'N'}, {61.97, 's', 'S'}, {67.49, 'l', 'L'}, {72.23, 'c', 'C'},
    {75.89, 'u', 'U'}, {79.16, 'p', 'P'}, {82.38, 'm', 'M'}, {85.51, 'd', 'D'}, {88.27, 'h', 'H'},
    {90.57, 'g', 'G'}, {92.69, 'b', 'B'}, {94.69, 'y', 'Y'}, {96.16, 'f', 'F'}, {97.23, 'v', 'V'},
    {98.17, 'w', 'W'}, {99.01, 'k', 'K'}, {99.36, 'x', 'X'}, {99.6, 'z', 'Z'},  {99.83, 'q', 'Q'},
};

int rollLetter() {
  return static_cast<int>(ofRandom(1, 100));
}

// One draw; the roll is left at 101, past every entry, once the letter is found.
std::string drawLetter(int& lastRoll, bool upperCase) {
  lastRoll = rollLetter();
  std::string letter = nameGenClass::letterForRoll(lastRoll, upperCase);
  lastRoll = 101;
  return letter;
}

}  // namespace

std::string nameGenClass::letterForRoll(int roll, bool upperCase) {
  for (const LetterEntry& entry : kLetters) {
    if (static_cast<double>(roll) < entry.below) {
      return std::string(1, upperCase ? entry.upper : entry.lower);
    }
  }
  if (roll <= 100) {
    return upperCase ? "J" : "j";
  }
  return "";
}

std::string nameGenClass::getRandomLetter() {
  return drawLetter(lastRoll, false);
}

std::string nameGenClass::getRandomUpperCaseLetter() {
  return drawLetter(lastRoll, true);
}

std::string nameGenClass::getWord(int n) {
  buffer.clear();
  if (n < 1) {
    n = 2;
  }
  for (int i = 0; i <= n; i++) {
    buffer += getRandomLetter();
  }
  return buffer;
}

std::string nameGenClass::getName(int n) {
  buffer.clear();
  if (n < 1) {
    n = 2;
  }
  for (int i = 0; i <= n; i++) {
    // Overwritten by the letter draw below, but the draw itself belongs to the
    // seeded stream: dropping it changes every body built after this name.
    lastRoll = rollLetter();
    buffer += (i == 0) ? getRandomUpperCaseLetter() : getRandomLetter();
  }
  return buffer;
}

std::string nameGenClass::getSentence(int n) {
  std::string sentence;
  for (int w = 0; w < n; w++) {
    int letters = static_cast<int>(ofRandom(1, 8));
    sentence = sentence + " " + getWord(letters);
  }
  return sentence;
}
