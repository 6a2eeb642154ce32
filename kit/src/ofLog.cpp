#include "ofLog.h"

#include <cstdio>
#include <string>

namespace {

const char* levelName(ofLogLevel level) {
  switch (level) {
    case OF_LOG_VERBOSE:
      return "verbose";
    case OF_LOG_NOTICE:
      return "notice";
    case OF_LOG_WARNING:
      return "warning";
    case OF_LOG_ERROR:
      return "error";
    case OF_LOG_FATAL_ERROR:
      return "fatal";
    case OF_LOG_SILENT:
      return "silent";
  }
  return "unknown";
}

}  // namespace

void ofLog(ofLogLevel level, const std::string& message) {
  if (level == OF_LOG_SILENT) {
    return;
  }
  std::string name = levelName(level);
  name.resize(7, ' ');
  std::string line = "[" + name + "] " + message + "\n";
  // Notices are the program's output (the game's line per ally); what went
  // wrong goes apart from it, so a reader of the output never meets it.
  std::FILE* stream = level >= OF_LOG_WARNING ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

void ofLogNotice(const std::string& message) {
  ofLog(OF_LOG_NOTICE, message);
}
void ofLogWarning(const std::string& message) {
  ofLog(OF_LOG_WARNING, message);
}
void ofLogError(const std::string& message) {
  ofLog(OF_LOG_ERROR, message);
}
