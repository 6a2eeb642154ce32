/*
 * Opens a 1024 by 768 window and runs the game app in it.
 */
#include "ofApp.h"
#include "ofMain.h"

int main() {
  ofSetupOpenGL(1024, 768, OF_WINDOW);
  ofRunApp(new ofApp());
  return 0;
}
