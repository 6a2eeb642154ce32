/*
 * Keeps a fixed list of one-line sayings and hands out one of them at random. setupSayings appends
 * the lines to sayings, and getsaying draws an index into that list with ofRandom. In about one
 * call in five, getsaying throws the drawn line away and returns a sentence of a few words from
 * wordGen instead. setupSayings has to run first: until it does, every call that skips the
 * generated sentence returns an empty string.
 */
#include "ofApp.h"

// Appends without clearing, so a second call leaves every line in the list twice; one call leaves
// 41 lines.
void ofApp::setupSayings() {
  // This line is index 0, and the order of the pushes fixes which line a given index draw picks.
  sayings.push_back("eyes lowered we back into a new era");
  sayings.push_back("when we shall move, we move in colour");
  sayings.push_back("this time of peace and prosperity");
  sayings.push_back("the sensual and the aesthetic never stray far apart");
  sayings.push_back("to see beauty in the street, behold");
  sayings.push_back("mid fall we brace for impact");
  sayings.push_back("trees and skyscrapers are the same thing");
  sayings.push_back("in spite of appearances, painting remains in the 20th century");
  sayings.push_back("sharply criticise the geometry");
  sayings.push_back("the collective looks to the hermit for hope");
  sayings.push_back("movement and light create our poetry");
  sayings.push_back("painting in a storm");
  sayings.push_back("this absolute freedom is a bourgeois or an anarchist phrase");
  sayings.push_back("the rosy blush of its laughing heir, the Enlightenment");
  sayings.push_back("we burn the money to warm our hands");
  sayings.push_back("the mundane to the magical such is art");
  sayings.push_back("life without movement is nothing");
  sayings.push_back("a simple, physical copy of nature can no longer satisfy us");
  sayings.push_back("the form of art, its style, is a result of tension");
  sayings.push_back("form is a mystery to us");
  sayings.push_back("new ideas kill better than steel");
  sayings.push_back("i want to paint music");
  sayings.push_back("the danger of experimental form");
  sayings.push_back("indefinite stirrings of the urge to create");
  sayings.push_back("this moment will never come again");
  sayings.push_back("art is the real");
  sayings.push_back("to create a world an artist");
  sayings.push_back("mind world is the true world except truth");
  sayings.push_back("to exchange worlds that would be the thing");
  sayings.push_back("time has no time");
  sayings.push_back("to live forever is only if forever is alive");
  sayings.push_back("old now less days ahead than behind");
  sayings.push_back("power is the drug of the dullard");
  sayings.push_back("still time enough still time to play");
  sayings.push_back("it is our habits that kill us in the end");
  sayings.push_back("just one more moment");
  sayings.push_back("i miss my mother and I am afraid to die");
  sayings.push_back("this is the best of all possible worlds");
  sayings.push_back("a billion realities tried before this one");
  sayings.push_back("words are not thoughts, thoughts are not wisdom");
  sayings.push_back("the beauty of discord was there all along");
}

std::string ofApp::getsaying() {
  // The index draw and the chance draw happen on every call, whichever line
  // comes out, so the stream after a saying depends only on the seed.
  int index = static_cast<int>(ofRandom(0, static_cast<float>(sayings.size())));
  std::string result;
  // Never true once the list is filled; an empty list gives an empty saying
  // but keeps the draws.
  if (index >= 0 && index < static_cast<int>(sayings.size())) {
    result = sayings[index];
  }
  // Truncating a draw over 0 to 100 and testing below 20 keeps the rolls 0 to 19, which is one
  // call in five.
  if (static_cast<int>(ofRandom(0, 100)) < 20) {
    // The draw is truncated, so a value of 3.9 asks for 3 words.
    int words = static_cast<int>(ofRandom(1, 8));
    // Replaces the listed saying even when one was found; the index draw for it has already been
    // spent.
    result = wordGen.getSentence(words);
  }
  return result;
}
