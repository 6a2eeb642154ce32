#pragma once
// A headless run of the program saved between two frames and put back later
// on the same app, for programs that start many short games from a few
// moments of longer ones (the fuzz target). Restored, the run goes on as it
// went on from the save: every body, the app, the game-wide variables, the
// frame clocks and the kit (clock, window, input, sound, drawing state and
// the random stream) are as they were.
#include <memory>
#include <string>
#include <vector>

#include "globals.h"
#include "ofApp.h"
#include "ofkitHeadless.h"

namespace gameTest {

// Every app member is listed by hand below, and these sizes are a tripwire
// for a new one (one small enough to fit into padding slips past it).
static_assert(sizeof(ofApp) == 352, "ofApp changed: save its new state in ProgramSnapshot");
static_assert(sizeof(popUpTextClass) == 48,
              "popUpTextClass changed: save its new state in ProgramSnapshot");

struct ProgramSnapshot {
  // The app's members in order. The sound players hold nothing but their
  // ids (their state is the kit's), and a font is kept as its size: loading
  // it again at that size gives the same glyphs.
  std::vector<tavEntityClass> entities;
  std::vector<bool> exploredStars;
  float scrollX = 0, scrollY = 0;
  ofColor playerColor;
  std::vector<nonActiveEntities> nonActives;
  int warpDuration = 0, warpTimer = 0;
  int sayingFontSize = 0;
  nameGenClass wordGen;
  float storedScrollX = 0, storedScrollY = 0;
  int graceTimer = 0, graceDuration = 0;
  int popUpTimer = 0;
  float popUpCharWidth = 0;
  std::vector<std::string> popUpLines;
  int popUpDisplayTime = 0;
  int pendingPoints = 0, combo = 0, comboThreshold = 0, comboDecayCounter = 0, kivoraTimer = 0;
  ofColor gradientInner, gradientOuter;
  float comboMeter = 0;
  std::vector<std::string> sayings;
  std::string currentSaying;
  bool shipDestroyed = false;

  struct Globals {
#define PROGRAM_SNAPSHOT_GLOBAL(type, name, start) type name = start;
    GLOBAL_DATA_VARIABLES(PROGRAM_SNAPSHOT_GLOBAL)
#undef PROGRAM_SNAPSHOT_GLOBAL
  } globals;
  struct Clocks {
#define PROGRAM_SNAPSHOT_CLOCK(name, start) float name = start;
    FRAME_CLOCK_VARIABLES(PROGRAM_SNAPSHOT_CLOCK)
#undef PROGRAM_SNAPSHOT_CLOCK
  } clocks;

  std::shared_ptr<const ofkit::headless::KitState> kit;
};

inline ProgramSnapshot saveProgram(const ofApp& app) {
  ProgramSnapshot s;
  s.entities = app.entities;
  s.exploredStars = app.exploredStars;
  s.scrollX = app.scrollX;
  s.scrollY = app.scrollY;
  s.playerColor = app.playerColor;
  s.nonActives = app.nonActives;
  s.warpDuration = app.warpDuration;
  s.warpTimer = app.warpTimer;
  s.sayingFontSize = app.sayingFont.getSize();
  s.wordGen = app.wordGen;
  s.storedScrollX = app.storedScrollX;
  s.storedScrollY = app.storedScrollY;
  s.graceTimer = app.graceTimer;
  s.graceDuration = app.graceDuration;
  s.popUpTimer = app.popUp.timer;
  s.popUpCharWidth = app.popUp.charWidth;
  s.popUpLines = app.popUp.lines;
  s.popUpDisplayTime = app.popUp.displayTime;
  s.pendingPoints = app.pendingPoints;
  s.combo = app.combo;
  s.comboThreshold = app.comboThreshold;
  s.comboDecayCounter = app.comboDecayCounter;
  s.kivoraTimer = app.kivoraTimer;
  s.gradientInner = app.gradientInner;
  s.gradientOuter = app.gradientOuter;
  s.comboMeter = app.comboMeter;
  s.sayings = app.sayings;
  s.currentSaying = app.currentSaying;
  s.shipDestroyed = app.shipDestroyed;
#define PROGRAM_SNAPSHOT_SAVE_GLOBAL(type, name, start) s.globals.name = globalData::name;
  GLOBAL_DATA_VARIABLES(PROGRAM_SNAPSHOT_SAVE_GLOBAL)
#undef PROGRAM_SNAPSHOT_SAVE_GLOBAL
#define PROGRAM_SNAPSHOT_SAVE_CLOCK(name, start) s.clocks.name = name;
  FRAME_CLOCK_VARIABLES(PROGRAM_SNAPSHOT_SAVE_CLOCK)
#undef PROGRAM_SNAPSHOT_SAVE_CLOCK
  s.kit = ofkit::headless::saveState();
  return s;
}

// Only onto the app the snapshot was taken from (its sound players are the
// kit's by id), under the same install of the kit; false otherwise.
inline bool restoreProgram(ofApp& app, const ProgramSnapshot& s) {
  if (!ofkit::headless::restoreState(*s.kit)) {
    return false;
  }
  app.entities = s.entities;
  app.exploredStars = s.exploredStars;
  app.scrollX = s.scrollX;
  app.scrollY = s.scrollY;
  app.playerColor = s.playerColor;
  app.nonActives = s.nonActives;
  app.warpDuration = s.warpDuration;
  app.warpTimer = s.warpTimer;
  // As resetGame loads it; the same size again keeps the glyphs it has.
  app.sayingFont.loadFont("spartan.ttf", s.sayingFontSize, true, false, false, 0.3f, 0);
  app.wordGen = s.wordGen;
  app.storedScrollX = s.storedScrollX;
  app.storedScrollY = s.storedScrollY;
  app.graceTimer = s.graceTimer;
  app.graceDuration = s.graceDuration;
  app.popUp.timer = s.popUpTimer;
  app.popUp.charWidth = s.popUpCharWidth;
  app.popUp.lines = s.popUpLines;
  app.popUp.displayTime = s.popUpDisplayTime;
  app.pendingPoints = s.pendingPoints;
  app.combo = s.combo;
  app.comboThreshold = s.comboThreshold;
  app.comboDecayCounter = s.comboDecayCounter;
  app.kivoraTimer = s.kivoraTimer;
  app.gradientInner = s.gradientInner;
  app.gradientOuter = s.gradientOuter;
  app.comboMeter = s.comboMeter;
  app.sayings = s.sayings;
  app.currentSaying = s.currentSaying;
  app.shipDestroyed = s.shipDestroyed;
#define PROGRAM_SNAPSHOT_RESTORE_GLOBAL(type, name, start) globalData::name = s.globals.name;
  GLOBAL_DATA_VARIABLES(PROGRAM_SNAPSHOT_RESTORE_GLOBAL)
#undef PROGRAM_SNAPSHOT_RESTORE_GLOBAL
#define PROGRAM_SNAPSHOT_RESTORE_CLOCK(name, start) name = s.clocks.name;
  FRAME_CLOCK_VARIABLES(PROGRAM_SNAPSHOT_RESTORE_CLOCK)
#undef PROGRAM_SNAPSHOT_RESTORE_CLOCK
  return true;
}

}  // namespace gameTest
