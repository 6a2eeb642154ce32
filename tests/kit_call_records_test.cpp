// What the headless recording keeps of each kit call the game makes. For
// every call, in the form the game makes it, a baseline and variations that
// each change one argument or one piece of state in force: each variation
// must change the recorded call (the value really is recorded), and only in
// fields its kind carries. The tables below state those fields per kind;
// every other field stays as a default record holds it, and the fields the
// kit fills in on its own hold something.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "callDigest.h"
#include "callFields.h"
#include "ofMain.h"
#include "ofkitHeadless.h"

namespace {

using ofkit::headless::DrawCall;
using ofkit::headless::FontLoad;
using ofkit::headless::SoundCall;
using Fields = std::set<std::string>;

// Everything a call below can be given, directly or as state in force.
struct Args {
  ofColor color{200, 150, 100, 180};
  bool fill = true;
  float lineWidth = 1;
  int sphereResolution = 4;
  int windowWidth = 1024, windowHeight = 768;

  ofVec3f p1{300, 200, 0}, p2{310, 220, 0};
  float radius = 5;
  float w = 8, h = 6, d = 10;
  std::string text = "EXPLORED";
  ofColor inner{208, 231, 250, 255}, outer{10, 20, 30, 255};
  ofGradientMode mode = OF_GRADIENT_CIRCULAR;

  std::string fontFile = "spartan.ttf";
  int fontSize = 42;
  bool antialiased = true, fullCharacterSet = false, makeContours = false;
  float simplifyAmt = 0.3f;
  int dpi = 0;

  // The call's player is the second of two when otherPlayer is set.
  bool otherPlayer = false;
  std::string soundFile = "sounds/hush.wav";
  bool stream = false;
  bool soundLoaded = true;
  float volume = 0.1f;
  bool loop = true, multiPlay = false;
  // The second player's sound holds a channel while the first calls.
  bool otherPlaying = false;
  // The call's own flag or value: full screen, loop, multi-play, volume.
  bool flag = true;
  float value = 0.5f;
};

struct Variation {
  std::string what;
  std::function<void(Args&)> change;
};
using Variations = std::vector<Variation>;

Variations operator+(Variations a, const Variations& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One channel of the colour a step down, for each channel.
Variations colourVariations(const std::string& name, ofColor Args::*colour) {
  Variations v;
  static const char* const channels[] = {"red", "green", "blue", "alpha"};
  for (int channel = 0; channel < 4; ++channel) {
    v.push_back({name + " " + channels[channel], [colour, channel](Args& a) {
                   ofColor& c = a.*colour;
                   unsigned char* value[] = {&c.r, &c.g, &c.b, &c.a};
                   *value[channel] = static_cast<unsigned char>(*value[channel] - 1);
                 }});
  }
  return v;
}

// The drawing state every draw carries.
Variations drawState() {
  return colourVariations("colour in force", &Args::color) +
         Variations{{"fill off", [](Args& a) { a.fill = false; }},
                    {"line width", [](Args& a) { a.lineWidth = 2; }}};
}

void applyDrawState(const Args& a) {
  ofkit::headless::setWindowSize(a.windowWidth, a.windowHeight);
  ofSetColor(a.color.r, a.color.g, a.color.b, a.color.a);
  if (a.fill) {
    ofFill();
  } else {
    ofNoFill();
  }
  ofSetLineWidth(a.lineWidth);
  ofSetSphereResolution(a.sphereResolution);
}

bool loadFont(ofTrueTypeFont& font, const Args& a) {
  return font.loadFont(a.fontFile, a.fontSize, a.antialiased, a.fullCharacterSet, a.makeContours,
                       a.simplifyAmt, a.dpi);
}

// The arguments of a font load; the file that does not open is for the
// load's own record, since a font that did not load draws nothing.
Variations fontOptions() {
  return {{"font file named another way", [](Args& a) { a.fontFile = "./spartan.ttf"; }},
          {"font size", [](Args& a) { a.fontSize = 30; }},
          {"no antialiasing", [](Args& a) { a.antialiased = false; }},
          {"full character set", [](Args& a) { a.fullCharacterSet = true; }},
          {"contours", [](Args& a) { a.makeContours = true; }},
          {"simplification", [](Args& a) { a.simplifyAmt = 0.5f; }},
          {"dpi", [](Args& a) { a.dpi = 72; }}};
}

// Each field of a record and the digest of its value alone, a font's
// fields each on their own.
using FieldValues = std::vector<std::pair<std::string, uint64_t>>;

template <class T>
void addField(FieldValues& out, const std::string& name, const T& value) {
  callDigest::Digest d;
  d.add(value);
  out.emplace_back(name, d.value());
}

void addField(FieldValues& out, const std::string& name, const FontLoad& f) {
#define CALL_RECORDS_FIELD(field) addField(out, name + "." #field, f.field);
  FONT_LOAD_FIELDS(CALL_RECORDS_FIELD)
#undef CALL_RECORDS_FIELD
}

FieldValues fieldsOf(const DrawCall& c) {
  FieldValues out;
#define CALL_RECORDS_FIELD(field) addField(out, #field, c.field);
  DRAW_CALL_FIELDS(CALL_RECORDS_FIELD)
#undef CALL_RECORDS_FIELD
  return out;
}

FieldValues fieldsOf(const SoundCall& c) {
  FieldValues out;
#define CALL_RECORDS_FIELD(field) addField(out, #field, c.field);
#define CALL_RECORDS_PLAYER(field) addField(out, #field, static_cast<int32_t>(c.field));
  SOUND_CALL_FIELDS(CALL_RECORDS_FIELD, CALL_RECORDS_PLAYER)
#undef CALL_RECORDS_FIELD
#undef CALL_RECORDS_PLAYER
  return out;
}

FieldValues fieldsOf(const FontLoad& f) {
  FieldValues out;
  addField(out, "load", f);
  return out;
}

Fields differing(const FieldValues& a, const FieldValues& b) {
  Fields out;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].second != b[i].second) {
      out.insert(a[i].first);
    }
  }
  return out;
}

std::string listed(const Fields& fields) {
  std::string s;
  for (const std::string& f : fields) {
    s += (s.empty() ? "" : ", ") + f;
  }
  return s.empty() ? "none" : s;
}

Fields withFont(Fields fields, const char* prefix, const Fields& fontFields) {
  for (const std::string& f : fontFields) {
    fields.insert(std::string(prefix) + f);
  }
  return fields;
}

// The fields a kind carries: those the call's arguments and the state in
// force set, and those the kit fills in on its own (fixed for the game).
struct Carried {
  Fields set;
  Fields byKit;
};

const Fields kDrawState = {"color", "fill", "lineWidth"};
// What a font load sets but whether it loaded.
const Fields kFontFields = {".file",         ".size",        ".antialiased", ".fullCharacterSet",
                            ".makeContours", ".simplifyAmt", ".dpi",         ".renderDpi",
                            ".pixelsPerEm"};

Fields plus(Fields a, const Fields& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const std::map<int, Carried>& drawKinds() {
  static const std::map<int, Carried> kinds = {
      {DrawCall::Clear, {kDrawState, {}}},
      {DrawCall::Gradient, {plus({"color2", "gradientMode", "w", "h"}, kDrawState), {}}},
      {DrawCall::Circle, {plus({"p1", "radius"}, kDrawState), {"resolution"}}},
      {DrawCall::Line, {plus({"p1", "p2"}, kDrawState), {}}},
      {DrawCall::Sphere, {plus({"p1", "radius", "resolution"}, kDrawState), {}}},
      {DrawCall::Box, {plus({"p1", "w", "h", "d"}, kDrawState), {}}},
      {DrawCall::BitmapText,
       {plus({"p1", "text"}, kDrawState), {"font.file", "font.pixelsPerEm", "font.loaded"}}},
      // Only a loaded font draws.
      {DrawCall::FontText,
       {withFont(plus({"p1", "text"}, kDrawState), "font", kFontFields), {"font.loaded"}}},
  };
  return kinds;
}

const std::map<int, Carried>& soundKinds() {
  const Fields state = {"player", "volume", "loop", "multiPlay"};
  static const std::map<int, Carried> kinds = {
      // A load ends multi-play: its record holds none.
      {SoundCall::Load, {{"player", "file", "value", "stream", "volume", "loop"}, {}}},
      {SoundCall::Play, {plus(state, {"channel", "deviceLoop", "deviceVolume"}), {}}},
      {SoundCall::Volume, {plus(state, {"value"}), {}}},
      {SoundCall::Loop, {plus(state, {"value"}), {}}},
      {SoundCall::MultiPlay, {plus(state, {"value"}), {}}},
      {SoundCall::Unload, {state, {}}},
  };
  return kinds;
}

const Carried& fontLoadFields() {
  static const Carried carried{withFont({}, "load", plus(kFontFields, {".loaded"})), {}};
  return carried;
}

template <class Record>
struct Case {
  const char* name;
  int kind;
  std::function<void(const Args&)> make;
  Variations variations;
};

template <class Record>
void PrintTo(const Case<Record>& c, std::ostream* os) {
  *os << c.name;
}

// The kit numbers players in the order the process makes them: a sound call
// names its player by its place among the case's own (0 or 1).
int firstPlayerOfTheCase = 0;

void byPlace(DrawCall&) {}
void byPlace(FontLoad&) {}
void byPlace(SoundCall& c) {
  c.player -= firstPlayerOfTheCase;
}

// Makes the call on a fresh kit and returns what it recorded last.
template <class Record>
Record recorded(const Case<Record>& c, const Args& a, std::vector<Record>& (*list)()) {
  ofkit::headless::install(1024, 768, 1);
  c.make(a);
  if (list().empty()) {
    ADD_FAILURE() << c.name << " recorded nothing";
    return Record();
  }
  Record r = list().back();
  byPlace(r);
  return r;
}

int kindOf(const DrawCall& c) {
  return c.kind;
}
int kindOf(const SoundCall& c) {
  return c.kind;
}
int kindOf(const FontLoad&) {
  return 0;
}

template <class Record>
void checkCase(const Case<Record>& c, const Carried& carried, std::vector<Record>& (*list)()) {
  const Fields all = plus(carried.set, carried.byKit);
  const Record base = recorded(c, Args(), list);
  ASSERT_EQ(kindOf(base), c.kind);
  const FieldValues baseFields = fieldsOf(base);
  const FieldValues defaults = fieldsOf(Record());
  for (size_t i = 0; i < baseFields.size(); ++i) {
    const std::string& field = baseFields[i].first;
    if (field == "kind") {
      continue;
    }
    if (carried.byKit.count(field)) {
      EXPECT_NE(baseFields[i].second, defaults[i].second)
          << c.name << ": the kit leaves " << field << " as a default record holds it";
    } else if (!carried.set.count(field)) {
      EXPECT_EQ(baseFields[i].second, defaults[i].second)
          << c.name << " sets " << field << ", which its kind does not carry";
    }
  }

  Fields varied;
  for (const Variation& v : c.variations) {
    Args a;
    v.change(a);
    const Record got = recorded(c, a, list);
    EXPECT_EQ(kindOf(got), c.kind) << c.name << ", " << v.what;
    const Fields changed = differing(baseFields, fieldsOf(got));
    EXPECT_FALSE(changed.empty()) << c.name << ": " << v.what << " does not show in the record";
    for (const std::string& f : changed) {
      EXPECT_TRUE(all.count(f)) << c.name << ": " << v.what << " changes " << f
                                << ", which its kind does not carry";
    }
    varied.insert(changed.begin(), changed.end());
  }
  Fields neverVaried;
  for (const std::string& f : carried.set) {
    if (!varied.count(f)) {
      neverVaried.insert(f);
    }
  }
  EXPECT_TRUE(neverVaried.empty())
      << c.name << ": nothing the game passes changes " << listed(neverVaried);
}

template <class Record>
std::string caseName(const ::testing::TestParamInfo<Case<Record>>& p) {
  return p.param.name;
}

// ---- draws -------------------------------------------------------------------

const Variations kPoint = {{"x", [](Args& a) { a.p1.x += 1; }},
                           {"y", [](Args& a) { a.p1.y += 1; }}};
const Variations kPointZ = {{"z", [](Args& a) { a.p1.z = 1; }}};
const Variations kRadius = {{"radius", [](Args& a) { a.radius = 6; }}};
const Variations kText = {{"text", [](Args& a) { a.text = "nee"; }}};

const Case<DrawCall> kDrawCases[] = {
    {"ofBackgroundGradient", DrawCall::Gradient,
     [](const Args& a) {
       applyDrawState(a);
       ofBackgroundGradient(a.inner, a.outer, a.mode);
     },
     colourVariations("inner", &Args::inner) + colourVariations("outer", &Args::outer) +
         Variations{{"mode", [](Args& a) { a.mode = OF_GRADIENT_LINEAR; }},
                    {"window width", [](Args& a) { a.windowWidth = 800; }},
                    {"window height", [](Args& a) { a.windowHeight = 600; }},
                    {"fill off", [](Args& a) { a.fill = false; }},
                    {"line width", [](Args& a) { a.lineWidth = 2; }}}},
    {"ofBackground", DrawCall::Clear,
     [](const Args& a) {
       applyDrawState(a);
       ofBackground(a.inner.r, a.inner.g, a.inner.b, a.inner.a);
     },
     colourVariations("background", &Args::inner) +
         Variations{{"fill off", [](Args& a) { a.fill = false; }},
                    {"line width", [](Args& a) { a.lineWidth = 2; }}}},
    {"ofCircle", DrawCall::Circle,
     [](const Args& a) {
       applyDrawState(a);
       ofCircle(a.p1, a.radius);
     },
     kPoint + kPointZ + kRadius + drawState()},
    {"ofDrawCircle", DrawCall::Circle,
     [](const Args& a) {
       applyDrawState(a);
       ofDrawCircle(a.p1, a.radius);
     },
     kPoint + kPointZ + kRadius + drawState()},
    {"ofLine_xy", DrawCall::Line,
     [](const Args& a) {
       applyDrawState(a);
       ofLine(a.p1.x, a.p1.y, a.p2.x, a.p2.y);
     },
     kPoint +
         Variations{{"x2", [](Args& a) { a.p2.x += 1; }}, {"y2", [](Args& a) { a.p2.y += 1; }}} +
         drawState()},
    {"ofLine_points", DrawCall::Line,
     [](const Args& a) {
       applyDrawState(a);
       ofLine(a.p1, a.p2);
     },
     kPoint + kPointZ +
         Variations{{"x2", [](Args& a) { a.p2.x += 1; }},
                    {"y2", [](Args& a) { a.p2.y += 1; }},
                    {"z2", [](Args& a) { a.p2.z = 1; }}} +
         drawState()},
    {"ofDrawSphere", DrawCall::Sphere,
     [](const Args& a) {
       applyDrawState(a);
       ofDrawSphere(a.p1, a.radius);
     },
     kPoint + kPointZ + kRadius +
         Variations{{"sphere resolution", [](Args& a) { a.sphereResolution = 5; }}} + drawState()},
    {"ofDrawBox_cube", DrawCall::Box,
     [](const Args& a) {
       applyDrawState(a);
       ofDrawBox(a.p1, a.w);
     },
     kPoint + kPointZ + Variations{{"size", [](Args& a) { a.w = 9; }}} + drawState()},
    {"ofDrawBox", DrawCall::Box,
     [](const Args& a) {
       applyDrawState(a);
       ofDrawBox(a.p1, a.w, a.h, a.d);
     },
     kPoint + kPointZ +
         Variations{{"width", [](Args& a) { a.w = 9; }},
                    {"height", [](Args& a) { a.h = 7; }},
                    {"depth", [](Args& a) { a.d = 11; }}} +
         drawState()},
    {"ofDrawBitmapString", DrawCall::BitmapText,
     [](const Args& a) {
       applyDrawState(a);
       ofDrawBitmapString(a.text, a.p1.x, a.p1.y);
     },
     kPoint + kText + drawState()},
    {"drawString", DrawCall::FontText,
     [](const Args& a) {
       ofTrueTypeFont font;
       ASSERT_TRUE(loadFont(font, a));
       applyDrawState(a);
       font.drawString(a.text, a.p1.x, a.p1.y);
     },
     kPoint + kText + fontOptions() + drawState()},
};

class DrawRecords : public ::testing::TestWithParam<Case<DrawCall>> {};

TEST_P(DrawRecords, EveryArgumentAndStateInForceShows) {
  checkCase(GetParam(), drawKinds().at(GetParam().kind), &ofkit::headless::drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Calls, DrawRecords, ::testing::ValuesIn(kDrawCases), caseName<DrawCall>);

// ---- font loads ----------------------------------------------------------------

const Case<FontLoad> kFontCases[] = {
    // Loaded once before with the baseline's options: a load that keeps the
    // glyphs it has is recorded as fully as one that renders them.
    {"loadFont", 0,
     [](const Args& a) {
       ofTrueTypeFont font;
       loadFont(font, Args());
       loadFont(font, a);
     },
     fontOptions() + Variations{{"no such file", [](Args& a) { a.fontFile = "none.ttf"; }}}},
};

class FontLoadRecords : public ::testing::TestWithParam<Case<FontLoad>> {};

TEST_P(FontLoadRecords, EveryArgumentShows) {
  checkCase(GetParam(), fontLoadFields(), &ofkit::headless::fontLoads);
}

INSTANTIATE_TEST_SUITE_P(Calls, FontLoadRecords, ::testing::ValuesIn(kFontCases),
                         caseName<FontLoad>);

// ---- sounds --------------------------------------------------------------------

// Two players; the call is made by the first, or the second with otherPlayer.
struct Players {
  explicit Players(const Args& a) {
    firstPlayerOfTheCase = first.id();
    if (a.otherPlaying) {
      second.load("sounds/hush2.wav");
      second.setLoop(true);
      second.play();
    }
  }
  ofSoundPlayer& caller(const Args& a) { return a.otherPlayer ? second : first; }
  ofSoundPlayer first, second;
};

// The player's settings, in the order the game sets them.
void applyPlayerSettings(ofSoundPlayer& p, const Args& a) {
  p.setLoop(a.loop);
  p.setVolume(a.volume);
  p.setMultiPlay(a.multiPlay);
}

using SoundCallOf = void (*)(ofSoundPlayer&, const Args&);

// The call by the case's player once its state is set.
std::function<void(const Args&)> afterState(SoundCallOf call) {
  return [call](const Args& a) {
    Players players(a);
    ofSoundPlayer& p = players.caller(a);
    if (a.soundLoaded) {
      p.load(a.soundFile, a.stream);
    }
    applyPlayerSettings(p, a);
    call(p, a);
  };
}

// A load with the state set before it; a load ends multi-play, so a
// multi-play set before it does not show.
std::function<void(const Args&)> loadAfterState(SoundCallOf load) {
  return [load](const Args& a) {
    Players players(a);
    ofSoundPlayer& p = players.caller(a);
    applyPlayerSettings(p, a);
    load(p, a);
  };
}

const Variations kVolume = {{"volume", [](Args& a) { a.volume = 0.2f; }}};
const Variations kLoop = {{"loop off", [](Args& a) { a.loop = false; }}};
const Variations kMultiPlay = {{"multi-play", [](Args& a) { a.multiPlay = true; }}};
const Variations kOtherPlayer = {{"the other player", [](Args& a) { a.otherPlayer = true; }}};
const Variations kSoundFile = {{"file", [](Args& a) { a.soundFile = "sounds/hush2.wav"; }},
                               {"no such file", [](Args& a) { a.soundFile = "sounds/none.wav"; }},
                               {"stream", [](Args& a) { a.stream = true; }}};

// A setter's own state is left out of its variations: the call sets it again.
const Case<SoundCall> kSoundCases[] = {
    {"load", SoundCall::Load,
     loadAfterState([](ofSoundPlayer& p, const Args& a) { p.load(a.soundFile, a.stream); }),
     kVolume + kLoop + kOtherPlayer + kSoundFile},
    {"loadSound", SoundCall::Load,
     loadAfterState([](ofSoundPlayer& p, const Args& a) { p.loadSound(a.soundFile, a.stream); }),
     kVolume + kLoop + kOtherPlayer + kSoundFile},
    {"play", SoundCall::Play, afterState([](ofSoundPlayer& p, const Args&) { p.play(); }),
     kVolume + kLoop + kMultiPlay + kOtherPlayer +
         Variations{{"another sound playing", [](Args& a) { a.otherPlaying = true; }},
                    {"nothing loaded", [](Args& a) { a.soundLoaded = false; }}}},
    {"setVolume", SoundCall::Volume,
     afterState([](ofSoundPlayer& p, const Args& a) { p.setVolume(a.value); }),
     kLoop + kMultiPlay + kOtherPlayer + Variations{{"value", [](Args& a) { a.value = 0.25f; }}}},
    {"setLoop", SoundCall::Loop,
     afterState([](ofSoundPlayer& p, const Args& a) { p.setLoop(a.flag); }),
     kVolume + kMultiPlay + kOtherPlayer + Variations{{"value", [](Args& a) { a.flag = false; }}}},
    {"setMultiPlay", SoundCall::MultiPlay,
     afterState([](ofSoundPlayer& p, const Args& a) { p.setMultiPlay(a.flag); }),
     kVolume + kLoop + kOtherPlayer + Variations{{"value", [](Args& a) { a.flag = false; }}}},
    {"unload", SoundCall::Unload, afterState([](ofSoundPlayer& p, const Args&) { p.unload(); }),
     kVolume + kLoop + kMultiPlay + kOtherPlayer},
};

class SoundRecords : public ::testing::TestWithParam<Case<SoundCall>> {};

TEST_P(SoundRecords, EveryArgumentAndStateInForceShows) {
  checkCase(GetParam(), soundKinds().at(GetParam().kind), &ofkit::headless::soundCalls);
}

INSTANTIATE_TEST_SUITE_P(Calls, SoundRecords, ::testing::ValuesIn(kSoundCases),
                         caseName<SoundCall>);

// The level's beat loops: the play says so, and so does what the device was asked.
TEST(SoundPlayRecord, CarriesTheLoopTheDeviceWasAskedFor) {
  for (bool loop : {true, false}) {
    ofkit::headless::install(1024, 768, 1);
    ofSoundPlayer beat;
    ASSERT_TRUE(beat.load("sounds/hush.wav"));
    beat.setLoop(loop);
    beat.setVolume(0.1f);
    beat.play();
    const SoundCall& play = ofkit::headless::soundCalls().back();
    ASSERT_EQ(play.kind, SoundCall::Play);
    EXPECT_EQ(play.loop, loop);
    EXPECT_EQ(play.deviceLoop, loop);
    EXPECT_EQ(play.deviceVolume, 0.1f);
    ASSERT_GE(play.channel, 0);
    const ofkit::headless::Channel& ch =
        ofkit::headless::soundChannels()[static_cast<size_t>(play.channel)];
    EXPECT_EQ(ch.loop, play.deviceLoop);
    EXPECT_EQ(ch.volume, play.deviceVolume);
  }
}

// ---- the window ----------------------------------------------------------------

TEST(WindowRecords, FullScreenAndTheCursorAreRecordedAsAsked) {
  ofkit::headless::install(1024, 768, 1);
  ofSetFullscreen(true);
  ofSetFullscreen(false);
  ofHideCursor();
  ofShowCursor();
  ofHideCursor();
  EXPECT_EQ(ofkit::headless::fullscreenCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(ofkit::headless::cursorCalls(), (std::vector<bool>{false, true, false}));
}

}  // namespace
