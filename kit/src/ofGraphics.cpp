// The drawing state (colour, fill, line width, sphere resolution, background)
// and the whole-window operations: clears and the background gradient.
#include "ofGraphics.h"

#include <algorithm>
#include <cmath>

#include "backends/headless_recording.h"
#include "batch.h"
#include "kit_internal.h"
#include "ofAppRunner.h"

namespace ofkit {
namespace {

// The drawing state every draw reads at the time it is made. A default State is opaque white
// drawing colour, opaque black background, fill on, line width 1 and sphere resolution 20;
// resetGraphicsState returns to exactly these.
struct State {
  ofColor color{255, 255, 255, 255};
  ofColor background{0, 0, 0, 255};
  bool fill = true;
  float lineWidth = 1;
  int sphereResolution = 20;
};

State& state() {
  static State s;
  return s;
}

// Triangles in the circular gradient's fan: 64 triangles, so 192 vertices are reserved.
constexpr int kGradientSegments = 64;

// The batch is flushed first so shapes queued before the clear reach the renderer and are wiped
// with the rest, not drawn over the fresh background.
void clearNow() {
  batch::flush();
  if (Renderer* r = backend().renderer.get()) {
    r->clear(state().background);
  }
  // Recorded even with no renderer, so a headless run still sees the clear.
  if (headless::DrawCall* call = recordDraw(headless::DrawCall::Clear)) {
    call->color = state().background;
  }
}

void circularGradient(float w, float h, const ofColor& inner, const ofColor& outer) {
  // The rim polygon's edges dip inside its radius by a factor cos(pi / 64);
  // the margin keeps the corners covered.
  float cx = w / 2, cy = h / 2;
  // For an 800 x 600 window: cx = 400, cy = 300, half-diagonal 500, radius = 500 * 1.02 + 2 = 512,
  // and the nearest point of an edge sits at about 512 * 0.9988 = 511.4, past the corners.
  float radius = std::sqrt(cx * cx + cy * cy) * 1.02f + 2;
  // Each triangle joins the centre in the inner colour to two neighbouring rim points in the outer
  // colour, so the colour blends outwards.
  Vertex* out = batch::begin(Primitive::Triangles, 0, kGradientSegments * 3);
  for (int i = 0; i < kGradientSegments; ++i) {
    float a0 = static_cast<float>(2 * M_PI * i / kGradientSegments);
    float a1 = static_cast<float>(2 * M_PI * (i + 1) / kGradientSegments);
    *out++ = batch::vertex(cx, cy, 0, inner);
    *out++ = batch::vertex(cx + radius * std::cos(a0), cy + radius * std::sin(a0), 0, outer);
    *out++ = batch::vertex(cx + radius * std::cos(a1), cy + radius * std::sin(a1), 0, outer);
  }
}

// Bands of colour down the window: top to bottom for the linear form, centre
// outwards for the bar.
void bandGradient(float w, const ofColor* colors, const float* ys, int bands) {
  // colors and ys need bands + 1 entries each; band i spans ys[i] to ys[i + 1] as two triangles,
  // blending colors[i] into colors[i + 1].
  Vertex* out = batch::begin(Primitive::Triangles, 0, static_cast<size_t>(bands) * 6);
  for (int i = 0; i < bands; ++i) {
    float y0 = ys[i], y1 = ys[i + 1];
    const ofColor& c0 = colors[i];
    const ofColor& c1 = colors[i + 1];
    *out++ = batch::vertex(0, y0, 0, c0);
    *out++ = batch::vertex(w, y0, 0, c0);
    *out++ = batch::vertex(w, y1, 0, c1);
    *out++ = batch::vertex(0, y0, 0, c0);
    *out++ = batch::vertex(w, y1, 0, c1);
    *out++ = batch::vertex(0, y1, 0, c1);
  }
}

}  // namespace

const ofColor& currentColor() {
  return state().color;
}
float currentLineWidth() {
  return state().lineWidth;
}
int currentSphereResolution() {
  return state().sphereResolution;
}

// Clears with the stored background and leaves it unchanged.
void clearWithBackground() {
  clearNow();
}

void resetGraphicsState() {
  state() = State();
}

// The lambda holds a copy of the whole state; calling it later puts every field back at once.
std::function<void()> saveGraphicsState() {
  return [s = state()] { state() = s; };
}

}  // namespace ofkit

using ofkit::state;

void ofBackground(int r, int g, int b, int a) {
  ofBackground(ofColor(r, g, b, a));
}

// Stores the colour and clears at once, unlike ofSetBackgroundColor, which only stores it for
// later clears.
void ofBackground(const ofColor& c) {
  state().background = c;
  ofkit::clearNow();
}

void ofSetBackgroundColor(int r, int g, int b, int a) {
  state().background = ofColor(r, g, b, a);
}
void ofSetBackgroundColor(const ofColor& c) {
  state().background = c;
}
ofColor ofGetBackgroundColor() {
  return state().background;
}

void ofBackgroundGradient(const ofColor& inner, const ofColor& outer, ofGradientMode mode) {
  float w = static_cast<float>(ofGetWindowWidth());
  float h = static_cast<float>(ofGetWindowHeight());
  // Recorded with the window size in force, before any geometry is queued.
  if (ofkit::headless::DrawCall* call = ofkit::recordDraw(ofkit::headless::DrawCall::Gradient)) {
    call->color = inner;
    call->color2 = outer;
    call->gradientMode = mode;
    call->w = w;
    call->h = h;
  }
  if (mode == OF_GRADIENT_LINEAR) {
    const ofColor colors[] = {inner, outer};
    const float ys[] = {0, h};
    ofkit::bandGradient(w, colors, ys, 1);
  } else if (mode == OF_GRADIENT_BAR) {
    const ofColor colors[] = {outer, inner, outer};
    const float ys[] = {0, h / 2, h};
    ofkit::bandGradient(w, colors, ys, 2);
  } else {
    ofkit::circularGradient(w, h, inner, outer);
  }
}

void ofSetColor(const ofColor& c) {
  state().color = c;
}
void ofSetColor(const ofColor& c, int a) {
  state().color = ofColor(c, a);
}
void ofSetColor(int r, int g, int b) {
  state().color = ofColor(r, g, b, 255);
}
void ofSetColor(int r, int g, int b, int a) {
  state().color = ofColor(r, g, b, a);
}
void ofSetColor(int gray) {
  state().color = ofColor(gray, gray, gray, 255);
}

void ofFill() {
  state().fill = true;
}
void ofNoFill() {
  state().fill = false;
}
bool ofGetFill() {
  return state().fill;
}
// Stored as given, with no range check.
void ofSetLineWidth(float width) {
  state().lineWidth = width;
}
// Stored as given; ofDrawSphere raises any value below 2 to 2 when it builds the sphere.
void ofSetSphereResolution(int res) {
  state().sphereResolution = res;
}
