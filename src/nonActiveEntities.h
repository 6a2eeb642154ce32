/*
 * A background star's place, parallax factor, size and colour; these defaults hold until setup
 * draws random values.
 */
#pragma once
#include "ofMain.h"

// One star of the parallax background field.
class nonActiveEntities {
public:
  ofVec3f pos{500, 500, 0};
  float parallax = 1.0f;
  float radius = 3.0f;
  ofColor color{255, 255, 255, 255};
  int alpha = 255;

  nonActiveEntities() = default;

  void setup();
  void updateNScroll(float scrollX, float scrollY);
  void draw();
  void drawZoom(int warpTimer);
};
