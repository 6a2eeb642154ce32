/*
 * Turns numbers into text and resolves relative data paths against a data folder beside the
 * running executable, found through /proc/self/exe.
 */
#include "ofUtils.h"

#include <unistd.h>

#include <climits>
#include <sstream>

namespace {

std::string executableDir() {
  char buf[PATH_MAX];
  // readlink writes no terminator, so n sets the string's length; a failure falls back to the
  // current directory.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) {
    return ".";
  }
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

template <typename T>
std::string streamed(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

std::string ofToString(int value) {
  return std::to_string(value);
}
std::string ofToString(float value) {
  return streamed(value);
}
std::string ofToString(double value) {
  return streamed(value);
}

std::string ofToDataPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') {
    return path;
  }
  // Built once, on the first relative path, then kept for the life of the process.
  static const std::string dataDir = executableDir() + "/data/";
  return dataDir + path;
}
