#pragma once
// The headless backend for tests: a fixed window, a clock the test sets,
// drawing and sound calls recorded in order, and the random draw count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ofBaseApp.h"
#include "ofColor.h"
#include "ofVec3f.h"

namespace ofkit {
namespace headless {

// A font as the game loaded it (the arguments of ofTrueTypeFont::load) and
// the size the kit rendered its glyphs at, copied from the font's own state
// when it loads and with every text draw. The bitmap font's draws carry the
// kit's own font this way: its file and the strike it selected.
struct FontLoad {
  std::string file;  // as the game gave it
  int size = 0;      // points
  bool antialiased = false;
  bool fullCharacterSet = false;
  bool makeContours = false;
  float simplifyAmt = 0;
  int dpi = 0;          // as the game gave it; 0 asks for the kit's default
  int renderDpi = 0;    // the resolution the kit rendered at
  int pixelsPerEm = 0;  // the rendered size, from FreeType; 0 when no face opened
  bool loaded = false;
};

// Every draw carries the colour, fill mode and line width in force; the
// comments say what else each kind holds (tests/callFields.h lists them).
struct DrawCall {
  enum Kind {
    Clear,       // color: the colour cleared with
    Gradient,    // color: inner, color2: outer, gradientMode, w x h: the window covered
    Circle,      // p1: centre, radius, resolution: the kit's segments
    Line,        // p1 to p2
    Sphere,      // p1: centre, radius, resolution
    Box,         // p1: centre, w, h, d
    BitmapText,  // p1: anchor, text, font: the kit's bitmap font
    FontText,    // p1: anchor, text, font: the font's load and rendered size
  };
  Kind kind = Clear;
  ofVec3f p1, p2;
  float radius = 0;
  float w = 0, h = 0, d = 0;
  int resolution = 0;
  int gradientMode = 0;
  std::string text;
  FontLoad font;
  ofColor color;   // colour in force (or the clear/inner colour)
  ofColor color2;  // gradient outer colour
  bool fill = true;
  float lineWidth = 1;
};

// Every call carries the player's volume, loop and multi-play in force once
// it is made.
struct SoundCall {
  enum Kind { Load, Play, Stop, Volume, Loop, MultiPlay, Unload };
  Kind kind = Load;
  int player = 0;       // ofSoundPlayer::id()
  std::string file;     // Load: the path as the game gave it
  float value = 0;      // Volume: the volume; Loop/MultiPlay: 0 or 1; Load: 1 if it loaded
  bool stream = false;  // Load: as the game asked
  float volume = 1;
  bool loop = false;
  bool multiPlay = false;
  // Play: what the kit asked the headless device; channel -1 when it asked
  // nothing (no sound loaded, every channel held by the music, another device).
  int channel = -1;
  bool deviceLoop = false;
  float deviceVolume = 0;
};

// Selects the headless backend; call before making anything of the kit.
// Seeds the random generator with seed, as the kit's start-up would.
void install(int width = 1024, int height = 768, unsigned seed = 1);

// Brings the machine back to how install left it, without replacing the
// backend, so that an app made once can run many programs one after another
// and keep its fonts: the clock at 0, the given window size, windowed, no
// queued event, the loop running, no button held, the drawing state at its
// defaults, no sound loaded or playing and every player as a new one (full
// volume, no loop, no multi-play), empty recordings, the generator seeded.
// Textures stay; an app reloads its sounds.
void restart(int width, int height, unsigned seed);

// The whole kit as it is between two frames: the clock, the window, queued
// input, the loop, the drawing and sound state, the recordings and the
// generator. For programs that go back to one moment of a run many times.
// Textures are left out: they belong to the fonts, which an app brings back
// by loading them again.
class KitState;
std::shared_ptr<const KitState> saveState();
// Puts the kit back as saveState found it, so that the same calls from here
// on give the same results, draws and recordings as they did from there.
// False, with nothing changed, when a backend was installed in between.
bool restoreState(const KitState& state);

void setWindowSize(int width, int height);
void setTime(uint64_t ms);
uint64_t time();
// Moves the clock on by ms after every read of the elapsed time, as the work
// between two reads in one frame would on a real clock; 0, the default after
// install, keeps it where the test set it.
void setTimeStepPerRead(uint64_t ms);

// Runs one frame of the kit's loop on app: update, clear, draw, then the
// events queued with the functions below.
void runFrame(ofBaseApp& app);
// A frame with the drawing left out, as for a window nobody can see: update,
// then the queued events. For programs that play a game a long way fast; the
// game reads nothing back from what it draws.
void runFrameWithoutDrawing(ofBaseApp& app);
// Calls app.setup() as the loop does before the first frame.
void runSetup(ofBaseApp& app);
// True once Escape or a close request has ended the loop.
bool loopEnded();

void queueMouseMove(float x, float y);
void queueMousePress(float x, float y, int button);
void queueMouseRelease(float x, float y, int button);
void queueKeyPress(int key);
void queueKeyRelease(int key);
void queueClose();

std::vector<DrawCall>& drawCalls();
std::vector<SoundCall>& soundCalls();
std::vector<bool>& fullscreenCalls();
// Each ofShowCursor (true) and ofHideCursor (false), in order.
std::vector<bool>& cursorCalls();
// Each ofTrueTypeFont load, the ones that keep the glyphs they have included.
std::vector<FontLoad>& fontLoads();
bool cursorHidden();
bool isFullscreen();

// rand() calls made through ofRandom since the last ofSeedRandom.
uint64_t randomDrawCount();

}  // namespace headless
}  // namespace ofkit
