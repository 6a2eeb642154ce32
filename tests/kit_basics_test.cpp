// Colours, vectors, strings, data paths and the console log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "ofMain.h"

namespace {

TEST(KitColor, SetStoresTheIntegerPartUnclamped) {
  ofColor c;
  // Each channel keeps only the integer part: 12.9 gives 12, 200.5 gives 200 and 0.99 gives 0.
  c.set(12.9f, 200.5f, 0.99f, 80.7f);
  EXPECT_EQ(c, ofColor(12, 200, 0, 80));
  // Even 254.999 drops to 254, and an alpha left out defaults to 255.
  c.set(255.0f, 254.999f, 1.0f);
  EXPECT_EQ(c, ofColor(255, 254, 1, 255));
}

TEST(KitColor, AddingAFloatClampsRgbAndKeepsAlpha) {
  struct Case {
    ofColor in;
    float add;
    ofColor out;
  } cases[] = {
      {ofColor(10, 20, 30, 40), 5.5f, ofColor(15, 25, 35, 40)},
      {ofColor(250, 100, 0, 200), 10, ofColor(255, 110, 10, 200)},
      {ofColor(5, 100, 255, 7), -20, ofColor(0, 80, 235, 7)},
  };
  // The rgb channels stop at 0 and 255 and the fraction is dropped: 250 + 10 gives 255, 5 - 20
  // gives 0, 10 + 5.5 gives 15, while alpha never changes.
  for (const Case& c : cases) {
    EXPECT_EQ(c.in + c.add, c.out);
  }
}

TEST(KitColor, NamedColoursAndAlphaConstructor) {
  EXPECT_EQ(ofColor::pink, ofColor(255, 191, 202, 255));
  EXPECT_EQ(ofColor::powderBlue, ofColor(175, 223, 230, 255));
  // Given a colour and an alpha, the constructor keeps the rgb and replaces only the alpha.
  EXPECT_EQ(ofColor(ofColor::pink, 30), ofColor(255, 191, 202, 30));
  EXPECT_EQ(ofColor(1, 2, 3).a, 255);
}

TEST(KitVec3f, ArithmeticAndLength) {
  ofVec3f a(3, 4, 0), b(1, -1, 2);
  EXPECT_EQ(a + b, ofVec3f(4, 3, 2));
  EXPECT_EQ(a - b, ofVec3f(2, 5, -2));
  EXPECT_EQ(a * 2, ofVec3f(6, 8, 0));
  EXPECT_EQ(2 * a, ofVec3f(6, 8, 0));
  // Division is in floating point, so 3 / 2 gives 1.5.
  EXPECT_EQ(a / 2, ofVec3f(1.5f, 2, 0));
  EXPECT_EQ(-b, ofVec3f(-1, 1, -2));
  EXPECT_FLOAT_EQ(a.length(), 5);
  a += b;
  EXPECT_EQ(a, ofVec3f(4, 3, 2));
}

TEST(KitStrings, ToStringForms) {
  struct Case {
    float value;
    const char* text;
  } floats[] = {{1.0f, "1"},
                {3.5f, "3.5"},
                {0.1f, "0.1"},
                {123456.7f, "123457"},
                {1234567.0f, "1.23457e+06"},
                {-2.25f, "-2.25"},
                {0.0f, "0"}};
  // Floats print with at most six significant digits: 123456.7 rounds to 123457, and 1234567
  // switches to exponent form.
  for (const Case& c : floats) {
    EXPECT_EQ(ofToString(c.value), c.text);
  }
  EXPECT_EQ(ofToString(2.5), "2.5");
  EXPECT_EQ(ofToString(-42), "-42");
  EXPECT_EQ(ofToString(0), "0");
}

std::string executableDir() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so only the first n bytes of the buffer form the path.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::string path(buf, static_cast<size_t>(n));
  // Everything before the last slash: the folder the test binary runs from.
  return path.substr(0, path.rfind('/'));
}

TEST(KitDataPath, DataFolderBesideTheExecutable) {
  EXPECT_EQ(ofToDataPath("sounds/hush.wav"), executableDir() + "/data/sounds/hush.wav");
  EXPECT_EQ(ofToDataPath("spartan.ttf"), executableDir() + "/data/spartan.ttf");
  // An absolute path is returned as it is.
  EXPECT_EQ(ofToDataPath("/tmp/x.wav"), "/tmp/x.wav");
}

// Both streams are caught at their file descriptors, as a terminal or a pipe
// would get them: notices are the output, warnings and errors go apart.
TEST(KitLog, LevelNamePaddedToSevenCharactersNoticesOnStandardOutputTheRestOnStandardError) {
  struct Case {
    ofLogLevel level;
    const char* line;
    bool onStderr;
  } cases[] = {
      {OF_LOG_VERBOSE, "[verbose] m\n", false},    {OF_LOG_NOTICE, "[notice ] m\n", false},
      {OF_LOG_WARNING, "[warning] m\n", true},     {OF_LOG_ERROR, "[error  ] m\n", true},
      {OF_LOG_FATAL_ERROR, "[fatal  ] m\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Both streams are captured around each single call, so each case sees only its own line.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ofLog(c.level, "m");
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.onStderr ? "" : c.line);
    EXPECT_EQ(err, c.onStderr ? c.line : "");
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ofLogNotice(ofToString(1.0f));
  ofLogWarning("w");
  ofLog(OF_LOG_NOTICE, ofToString(3.5f));
  ofLogError("e");
  // OF_LOG_SILENT prints on neither stream.
  ofLog(OF_LOG_SILENT, "never shown");
  const std::string err = testing::internal::GetCapturedStderr();
  // Each stream keeps its own lines in call order, and 1.0f prints as 1.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[notice ] 1\n[notice ] 3.5\n");
  EXPECT_EQ(err, "[warning] w\n[error  ] e\n");
}

}  // namespace
