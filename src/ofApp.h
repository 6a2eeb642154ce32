#pragma once
#include <string>
#include <vector>

#include "bodyContact.h"
#include "nameGenClass.h"
#include "nonActiveEntities.h"
#include "ofMain.h"
#include "popUpTextClass.h"
#include "tavEntityClass.h"

// The game: owns every body, the background, the sounds, the ticker and the
// sayings. Members are in the order they are built.
//
// Where the members live:
//   ofApp.cpp          construction, setup, resetGame
//   ofAppClocks.cpp    update: the meta tick and the game tick
//   ofAppInput.cpp     the input handlers
//   ofAppLevels.cpp    setupLevel, setupPlayer, resetExplorationData
//   ofAppMotion.cpp    scrollEverything, checkScrolling, shuntPlayerToCenter
//   ofAppContacts.cpp  checkAllCollisions, collideTestPair
//   ofAppBirths.cpp    checkBirths
//   ofAppCombo.cpp     addPoints, activateKivoraMode and the meta tick's combo steps
//   ofAppScene.cpp     draw
//   ofAppSayings.cpp   setupSayings, getsaying
class ofApp : public ofBaseApp {
public:
  std::vector<tavEntityClass> entities;  // body 0 is always the ship
  std::vector<bool> exploredStars;       // one flag per galaxy body slot
  float scrollX;
  float scrollY;
  ofColor playerColor;
  std::vector<nonActiveEntities> nonActives;
  ofSoundPlayer hushPlayer;
  ofSoundPlayer chimePlayer;
  ofSoundPlayer beatPlayer;
  ofSoundPlayer hush2Player;
  ofSoundPlayer leadPlayer;
  ofSoundPlayer introPlayer;
  int warpDuration;
  int warpTimer;
  ofTrueTypeFont sayingFont;
  nameGenClass wordGen;
  float storedScrollX;
  float storedScrollY;
  int graceTimer;
  int graceDuration;
  popUpTextClass popUp;
  int pendingPoints;
  int combo;
  int comboThreshold;
  int comboDecayCounter;
  int kivoraTimer;
  ofColor gradientInner;
  ofColor gradientOuter;
  float comboMeter;
  std::vector<std::string> sayings;
  std::string currentSaying;
  // Set once the ship has died in this game and kept until the next one,
  // whatever hit points it wins back: the space bar and the restart countdown
  // must still lead out of such a game.
  bool shipDestroyed;
  // Scratch of the contact pass, kept between ticks only for its capacity:
  // every pass reads it afresh before it tests a pair. Not part of the world.
  bodyContact::Footprints contactFootprints;

  // Declaring a constructor switches off the zeroing that "new ofApp()" would
  // give, so it zeroes every scalar itself. The ticker loads its font here:
  // the window must exist first.
  ofApp();

  void setup() override;
  void update() override;
  void draw() override;

  void windowResized(int w, int h) override;
  void keyPressed(int key) override;
  void keyReleased(int key) override;
  void mouseMoved(int x, int y) override;
  void mouseDragged(int x, int y, int button) override;
  void mousePressed(int x, int y, int button) override;
  void mouseReleased(int x, int y, int button) override;
  void dragEvent(ofDragInfo dragInfo) override;
  void gotMessage(ofMessage msg) override;

  void resetGame();

  void setupSayings();
  std::string getsaying();

  void setupLevel(int seed, float level);
  void setupPlayer();
  void resetExplorationData();

  void scrollEverything();
  void checkScrolling();
  void shuntPlayerToCenter();

  void checkAllCollisions();
  void collideTestPair(tavEntityClass& a, tavEntityClass& b);

  void checkBirths();

  void addPoints(int points);
  void activateKivoraMode(bool start);
  // The meta tick's steps after the ticker, in this order.
  void moveComboMeter();
  void decayCombo();
  void countDownKivoraMode();
  void payPendingPoint();
};

// The frame clocks, in milliseconds of the kit's elapsed time, with their
// values at program start: the definitions and the reset come from this list.
#define FRAME_CLOCK_VARIABLES(X) \
  X(metaNextTrigger, 0.0f)       \
  X(metaTurnTrigger, 20.0f)      \
  X(nextTrigger, 10.0f)          \
  X(turnTrigger, 5.0f)

#define FRAME_CLOCK_DECLARE(name, start) extern float name;
FRAME_CLOCK_VARIABLES(FRAME_CLOCK_DECLARE)
#undef FRAME_CLOCK_DECLARE

// Every clock back to its value at program start, for a program that runs
// more than one game from its start in one process (the tests).
void resetFrameClocks();
