#include "ofApp.h"

#include "globals.h"

ofApp::ofApp()
    : entities(),
      exploredStars(),
      scrollX(0.0f),
      scrollY(0.0f),
      playerColor(),
      nonActives(),
      hushPlayer(),
      chimePlayer(),
      beatPlayer(),
      hush2Player(),
      leadPlayer(),
      introPlayer(),
      warpDuration(0),
      warpTimer(0),
      sayingFont(),
      wordGen(),
      storedScrollX(0.0f),
      storedScrollY(0.0f),
      graceTimer(0),
      graceDuration(0),
      popUp(),
      pendingPoints(0),
      combo(0),
      comboThreshold(0),
      comboDecayCounter(0),
      kivoraTimer(0),
      gradientInner(),
      gradientOuter(),
      comboMeter(0.0f),
      sayings(),
      currentSaying(),
      shipDestroyed(false),
      contactFootprints() {}

void ofApp::setup() {
  setupSayings();
  comboDecayCounter = 20;
  pendingPoints = 0;
  comboMeter = 0.0f;
  // The first home galaxy is built before the intro is loaded, so its beat and
  // lead start at once and the intro plays on top of them.
  resetGame();
  ofSetLineWidth(1.0f);
  ofHideCursor();
  introPlayer.load("sounds/introTOLVEX.wav", false);
  introPlayer.play();
}

void ofApp::resetGame() {
  combo = 0;
  comboThreshold = 30;
  shipDestroyed = false;
  globalData::kemMouseX = 100;
  globalData::kemMouseY = 100;
  globalData::maxEntities = 200;
  // Drawn from the generator as the previous game left it: the one draw a game
  // takes before it reseeds.
  globalData::gameSeed = static_cast<int64_t>(ofRandom(0, 9999999));
  globalData::gameScore = 0;

  int fontSize = static_cast<int>(static_cast<double>(ofGetWindowHeight()) * 0.04);
  sayingFont.loadFont("spartan.ttf", fontSize, true, false, false, 0.3f, 0);

  // Volumes first: they end the silence of the key l before any sound loads.
  globalData::voiceVolume = 0.1f;
  globalData::musicVolume = 1.0f;
  hushPlayer.load("sounds/hush.wav", false);
  hush2Player.load("sounds/hush2.wav", false);
  hushPlayer.setVolume(globalData::musicVolume);
  hushPlayer.setMultiPlay(true);

  warpDuration = 120;
  warpTimer = 120;

  ofSeedRandom(static_cast<int>(globalData::gameSeed));
  playerColor = ofColor(242, 233, 123, 255);

  entities.clear();
  nonActives.clear();
  exploredStars.clear();

  // All records first, then the set-ups in list order: the draws of the stars
  // and then of the background come from the new seed in this order.
  entities.resize(100);
  for (tavEntityClass& body : entities) {
    body.setup(100, 0.0f);
  }
  nonActives.resize(100);
  for (nonActiveEntities& star : nonActives) {
    star.setup();
  }

  globalData::gameinGalaxyMode = true;
  // Body 0, the first of those stars, becomes the ship and keeps the fields
  // the ship's set-up leaves alone.
  setupPlayer();
  setupLevel(-1, 1.0f);

  gradientOuter = ofColor(0, 0, 0, 80);
  gradientInner = ofColor(255, 255, 255, 80);
  // The level build above took graceTimer from graceDuration, which is only
  // set here: in the first game it was still 0.
  graceDuration = 100;
  graceTimer = 100;

  scrollEverything();
  resetExplorationData();
}
