// soundgen <output dir>: synthesises the game's sound set into the directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "soundset.h"
#include "wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <output dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  // The is_directory check catches a path that exists but is not a directory even when
  // create_directories leaves ec clear, and the message then falls back to "not a directory".
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "soundgen: cannot create directory %s: %s\n", dir.c_str(),
                 ec ? ec.message().c_str() : "not a directory");
    return 1;
  }
  for (const soundgen::SoundFile& file : soundgen::soundSet()) {
    std::string error;
    // Each sound is made from its own number and written into the directory. The first failure
    // ends the run with status 1, and files already written stay in place.
    if (!soundgen::writeWav(dir + "/" + file.name, file.make(file.number), file.peakDb, &error)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
