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
#include "recordFields.h"

namespace gameTest {

// A sound player holds nothing but its id (its state is the kit's), and a
// font is kept as its size, since loading it again at that size gives the
// same glyphs; the ticker's font only its construction loads. Scratch stays
// as the app has it: the step that uses it reads it afresh.
#define PROGRAM_SNAPSHOT_SKIP(f)
struct ProgramSnapshot {
#define PROGRAM_SNAPSHOT_APP_FIELD(f) decltype(ofApp::f) f{};
  APP_FIELDS(PROGRAM_SNAPSHOT_APP_FIELD, PROGRAM_SNAPSHOT_SKIP, PROGRAM_SNAPSHOT_SKIP,
             PROGRAM_SNAPSHOT_SKIP, PROGRAM_SNAPSHOT_SKIP)
#undef PROGRAM_SNAPSHOT_APP_FIELD
  int sayingFontSize = 0;
  struct PopUp {
#define PROGRAM_SNAPSHOT_POPUP_FIELD(f) decltype(popUpTextClass::f) f{};
    POPUP_FIELDS(PROGRAM_SNAPSHOT_POPUP_FIELD, PROGRAM_SNAPSHOT_SKIP)
#undef PROGRAM_SNAPSHOT_POPUP_FIELD
  } popUp;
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

// Calls each(snapshot's value, program's value) for every listed value; the
// kit and the font go separately.
template <class Snapshot, class App, class Each>
void forEachValue(Snapshot& s, App& app, Each each) {
#define PROGRAM_SNAPSHOT_EACH_APP(f) each(s.f, app.f);
#define PROGRAM_SNAPSHOT_EACH_POPUP(f) each(s.popUp.f, app.popUp.f);
#define PROGRAM_SNAPSHOT_EACH_GLOBAL(type, name, start) each(s.globals.name, globalData::name);
#define PROGRAM_SNAPSHOT_EACH_CLOCK(name, start) each(s.clocks.name, name);
  APP_FIELDS(PROGRAM_SNAPSHOT_EACH_APP, PROGRAM_SNAPSHOT_SKIP, PROGRAM_SNAPSHOT_SKIP,
             PROGRAM_SNAPSHOT_SKIP, PROGRAM_SNAPSHOT_SKIP)
  POPUP_FIELDS(PROGRAM_SNAPSHOT_EACH_POPUP, PROGRAM_SNAPSHOT_SKIP)
  GLOBAL_DATA_VARIABLES(PROGRAM_SNAPSHOT_EACH_GLOBAL)
  FRAME_CLOCK_VARIABLES(PROGRAM_SNAPSHOT_EACH_CLOCK)
#undef PROGRAM_SNAPSHOT_EACH_APP
#undef PROGRAM_SNAPSHOT_EACH_POPUP
#undef PROGRAM_SNAPSHOT_EACH_GLOBAL
#undef PROGRAM_SNAPSHOT_EACH_CLOCK
}

inline ProgramSnapshot saveProgram(const ofApp& app) {
  ProgramSnapshot s;
  forEachValue(s, app, [](auto& saved, const auto& now) { saved = now; });
  s.sayingFontSize = app.sayingFont.getSize();
  s.kit = ofkit::headless::saveState();
  return s;
}

// Only onto the app the snapshot was taken from (its sound players are the
// kit's by id), under the same install of the kit; false otherwise.
inline bool restoreProgram(ofApp& app, const ProgramSnapshot& s) {
  if (!ofkit::headless::restoreState(*s.kit)) {
    return false;
  }
  forEachValue(s, app, [](const auto& saved, auto& now) { now = saved; });
  // As resetGame loads it; the same size again keeps the glyphs it has.
  app.sayingFont.loadFont("spartan.ttf", s.sayingFontSize, true, false, false, 0.3f, 0);
  return true;
}

}  // namespace gameTest
