#pragma once
// What the kit's modules share with each other and with the headless backend;
// none of it is part of the game's face.
#include <cstdint>
#include <functional>
#include <vector>

#include "backend.h"
#include "ofBaseApp.h"

namespace ofkit {

// Bumped by every installBackend, so a font texture or a loaded sample can tell
// that the renderer or device it came from is gone.
uint64_t backendGeneration();

// The loop, shared by ofRunApp and the headless runFrame.
void setupApp(ofBaseApp& app);
void runFrame(ofBaseApp& app);
void runFrameWithoutDrawing(ofBaseApp& app);
bool loopEnded();
void endLoop();
void deliverEvents(ofBaseApp& app, const std::vector<InputEvent>& events);

// The full-screen state the window was opened in (ofWindow.cpp).
void noteFullscreen(bool on);

// The drawing state in force (ofGraphics.cpp).
const ofColor& currentColor();
float currentLineWidth();
int currentSphereResolution();
// Draws what is pending and clears with the background colour in force.
void clearWithBackground();

// The real window's start seed: the digits of fixed when they make a 32-bit
// number, else one from the clock, with a line on stderr when fixed is neither
// null, empty nor such a number.
unsigned startSeed(const char* fixed);
// The seed a launch at this many microseconds of the system clock gets.
unsigned seedFromClock(uint64_t micros);

// Random generator bookkeeping (ofMath.cpp).
void seedRandom(unsigned seed);
uint64_t randomDrawCount();
// Maps one rand() result onto [min(a, b), max(a, b)).
float mapRandom(int r, float a, float b);

// Each module forgets what it held from the previous backend.
void resetGraphicsState();
void resetBatch();
void resetBitmapFont();
void resetSoundVoices();
void resetLoopState();
void resetWindowState();
void resetInputState();

// Each module's state as it is now, as a call that puts it back, for the
// headless backend to save the whole kit between two frames.
std::function<void()> saveRandomState();
std::function<void()> saveGraphicsState();
std::function<void()> saveBatch();
std::function<void()> saveSoundVoices();
std::function<void()> saveLoopState();
std::function<void()> saveWindowState();
std::function<void()> saveInputState();

// The modules above but the random generator and the bitmap font, whose
// texture outlives a program on the same renderer (backend.cpp): reset all,
// or each one's restoring call appended to restores.
void resetProgramState();
void saveProgramState(std::vector<std::function<void()>>& restores);

}  // namespace ofkit
