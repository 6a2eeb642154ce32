#include "globals.h"
#include "ofApp.h"

void ofApp::mouseMoved(int x, int y) {
  globalData::kemMouseX = x;
  globalData::kemMouseY = y;
}

void ofApp::keyReleased(int key) {
  // Only the lowercase letters act; with Shift they are other values.
  if (key == ' ') {
    // The restart countdown keeps its value: the next death counts on from it.
    // A ship destroyed in this game restarts too, whatever it has won back.
    if (entities[0].hitPoints <= 0 || shipDestroyed) {
      resetGame();
    }
  }
  if (key == 'f') {
    ofSetFullscreen(true);
  }
  if (key == 'g') {
    ofSetFullscreen(false);
  }
  if (key == 'k') {
    for (size_t i = 0; i < entities.size(); ++i) {
      tavEntityClass& body = entities[i];
      if (body.kind > 0) {
        body.pos.set(static_cast<float>(i + 200), 100.0f, 0.0f);
        body.canBirth = false;
      }
    }
  }
  if (key == 'l') {
    // Heard from the next level build on, which reads the volumes as it loads.
    globalData::musicVolume = 0.0f;
    globalData::voiceVolume = 0.0f;
  }
}

void ofApp::keyPressed(int) {}

void ofApp::mouseDragged(int, int, int) {}

void ofApp::mousePressed(int, int, int) {}

void ofApp::mouseReleased(int, int, int) {}

void ofApp::windowResized(int, int) {}

void ofApp::gotMessage(ofMessage) {}

void ofApp::dragEvent(ofDragInfo) {}
