#pragma once
// Constants and small enums the game passes to the kit.

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

enum ofGradientMode {
  OF_GRADIENT_LINEAR = 0,
  OF_GRADIENT_CIRCULAR = 1,
  OF_GRADIENT_BAR = 2,
};

enum ofLogLevel {
  OF_LOG_VERBOSE = 0,
  OF_LOG_NOTICE = 1,
  OF_LOG_WARNING = 2,
  OF_LOG_ERROR = 3,
  OF_LOG_FATAL_ERROR = 4,
  OF_LOG_SILENT = 5,
};

// Key codes for keys that type no character.
enum {
  OF_KEY_RETURN = 13,
  OF_KEY_ESC = 27,
  OF_KEY_LEFT = 356,
  OF_KEY_UP = 357,
  OF_KEY_RIGHT = 358,
  OF_KEY_DOWN = 359,
};
