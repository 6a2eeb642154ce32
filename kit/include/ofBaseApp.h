/*
 * Defines the app interface that the kit's loop drives: setup once, then update and draw each
 * frame, with the input handlers called as events arrive. Every handler is an empty virtual, so a
 * game overrides only the ones it needs. The two structs carry the data that the drop and message
 * handlers take by value.
 */
#pragma once
#include <string>
#include <vector>

#include "ofVec3f.h"

// Files dropped on the window.
struct ofDragInfo {
  std::vector<std::string> files;
  ofVec3f position;
};

// A message sent to the app.
struct ofMessage {
  std::string message;
};

// The application: the loop calls these handlers; every one does nothing by default.
class ofBaseApp {
public:
  // Virtual because ofRunApp deletes the game through an ofBaseApp pointer; without it the game's
  // own destructor would not run.
  virtual ~ofBaseApp() = default;

  virtual void setup() {}
  virtual void update() {}
  virtual void draw() {}
  virtual void exit() {}

  // The (void) casts keep unused-parameter warnings quiet while the parameter names still show
  // what each argument is.
  virtual void windowResized(int w, int h) { (void)w, (void)h; }
  virtual void keyPressed(int key) { (void)key; }
  virtual void keyReleased(int key) { (void)key; }
  virtual void mouseMoved(int x, int y) { (void)x, (void)y; }
  virtual void mouseDragged(int x, int y, int button) { (void)x, (void)y, (void)button; }
  virtual void mousePressed(int x, int y, int button) { (void)x, (void)y, (void)button; }
  virtual void mouseReleased(int x, int y, int button) { (void)x, (void)y, (void)button; }
  virtual void mouseScrolled(int x, int y, float scrollX, float scrollY) {
    (void)x, (void)y, (void)scrollX, (void)scrollY;
  }
  virtual void mouseEntered(int x, int y) { (void)x, (void)y; }
  virtual void mouseExited(int x, int y) { (void)x, (void)y; }
  virtual void dragEvent(ofDragInfo info) { (void)info; }
  virtual void gotMessage(ofMessage msg) { (void)msg; }
};
