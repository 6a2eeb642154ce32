#pragma once
#include <string>

// Made-up words from a weighted letter table. Every letter is one draw from
// the shared generator, so names are part of what a level's seed produces.
class nameGenClass {
public:
  int lastRoll = 1;
  std::string buffer = " ";

  nameGenClass() = default;

  std::string getRandomLetter();
  std::string getRandomUpperCaseLetter();
  std::string getWord(int n);
  std::string getName(int n);
  std::string getSentence(int n);

  // The letter table itself: the letter a whole-number roll gives, empty if
  // no entry takes it (only rolls above 100, which no draw makes).
  static std::string letterForRoll(int roll, bool upperCase);
};
