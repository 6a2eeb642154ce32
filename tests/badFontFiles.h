#pragma once
// Files that a font load must turn down, in a folder of their own that goes
// with the object: plain text, an empty file, the game's font cut short, a
// folder, and a path where nothing is.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ofUtils.h"

class BadFontFiles {
public:
  BadFontFiles()
      : dir_(std::filesystem::temp_directory_path() /
             ("tolvex_bad_fonts_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    std::ofstream(path("text.ttf")) << "this is a line of text, not a font\n";
    std::ofstream(path("empty.ttf"));
    std::ifstream whole(ofToDataPath("spartan.ttf"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(whole)),
                                  std::istreambuf_iterator<char>());
    // Past the table directory, short of the tables it names.
    std::ofstream(path("cut.ttf"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(std::min<size_t>(bytes.size(), 5000)));
    std::filesystem::create_directories(path("folder.ttf"));
  }
  ~BadFontFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  BadFontFiles(const BadFontFiles&) = delete;
  BadFontFiles& operator=(const BadFontFiles&) = delete;

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string text() const { return path("text.ttf"); }
  std::string empty() const { return path("empty.ttf"); }
  std::string cut() const { return path("cut.ttf"); }
  std::string folder() const { return path("folder.ttf"); }
  std::string missing() const { return path("missing.ttf"); }

private:
  std::filesystem::path dir_;
};
