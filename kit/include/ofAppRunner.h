#pragma once
#include <cstdint>

#include "ofBaseApp.h"
#include "ofConstants.h"

// Opens the window, hidden until the loop's first frame is drawn, and its OpenGL context.
// With no display it prints why and exits 1.
void ofSetupOpenGL(int w, int h, int screenMode);

// Takes ownership of the app: setup once, then update, clear, draw, swap and
// the frame's input events, until Escape or the close button. Deletes the app,
// then closes the sound engine. Returns 0.
int ofRunApp(ofBaseApp* app);

int ofGetWindowWidth();
int ofGetWindowHeight();
void ofSetFullscreen(bool fullscreen);
void ofHideCursor();
void ofShowCursor();

// Milliseconds since start-up, from a steady clock.
uint64_t ofGetElapsedTimeMillis();
