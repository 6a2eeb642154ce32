/*
 * Finds the sound folder next to the running test binary, lists the file names the game expects,
 * and turns each WAV file into its first channel's 16-bit samples. readWav loads the whole file,
 * checks the RIFF/WAVE header, then walks the chunks, taking format fields from "fmt " and samples
 * from a later "data" chunk. Problems go into Wav::error rather than being thrown.
 */
#pragma once
// The synthesised sound set as the game finds it in bin/data/sounds: the names
// it asks for and a WAV reader for the files.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

constexpr int kSoundRate = 44100;
constexpr int kSoundBarSamples = 75600;  // four beats at 140 BPM: 4 * 44100 * 60 / 140

inline std::string soundBinDir() {
  // Resolving the Linux /proc/self/exe link ties the path to the binary's folder, not the working
  // directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}
inline std::string soundsDir() {
  return soundBinDir() + "/data/sounds";
}

inline std::vector<std::string> numberedSounds(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n)
    names.push_back(prefix + std::to_string(n) + ".wav");
  return names;
}

// Every file the game loads, as the game spells the names.
inline std::vector<std::string> allSoundNames() {
  std::vector<std::string> names = {"introTOLVEX.wav", "hush.wav", "hush2.wav", "leaving1.wav"};
  for (const auto& set : {numberedSounds("beat140", 1, 63), numberedSounds("bassDB0", 0, 51),
                          numberedSounds("synthLead0", 1, 49), numberedSounds("explore", 1, 4)}) {
    names.insert(names.end(), set.begin(), set.end());
  }
  return names;
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // A missing file gives no bytes, which readWav reports as not a RIFF/WAVE file.
  if (!in)
    return {};
  // The stream was opened at its end, so tellg gives the file size.
  std::vector<uint8_t> bytes((size_t)in.tellg());
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), (std::streamsize)bytes.size());
  return bytes;
}

struct Wav {
  std::string error;  // empty when the file parsed
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // the first channel

  // Uses the fixed rate, not the file's own rate field.
  double seconds() const { return (double)samples.size() / kSoundRate; }
  int peak() const {
    int top = 0;
    for (int16_t s : samples)
      top = std::max(top, std::abs((int)s));
    return top;
  }
  std::vector<double> asDoubles() const {
    return std::vector<double>(samples.begin(), samples.end());
  }
};

// Builds from the last byte down, so bytes 44 AC 00 00 (hex) read as 0xAC44 = 44100.
inline uint32_t littleEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | b[at + i];
  return v;
}

// A RIFF reader that walks the chunks rather than assuming a 44-byte header.
inline Wav readWav(const std::string& path) {
  Wav w;
  std::vector<uint8_t> b = readBytes(path);
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    w.error = "not a RIFF/WAVE file";
    return w;
  }
  bool haveFormat = false, haveData = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    size_t size = littleEndian(b, at + 4, 4);
    size_t body = at + 8;
    // Samples read from earlier chunks are kept alongside the error.
    if (body + size > b.size()) {
      w.error = "chunk " + id + " runs past the end";
      return w;
    }
    if (id == "fmt " && size >= 16) {
      w.format = (int)littleEndian(b, body, 2);
      w.channels = (int)littleEndian(b, body + 2, 2);
      w.rate = (int)littleEndian(b, body + 4, 4);
      // Bits per sample sit after the byte rate and block alignment, at offset 14.
      w.bits = (int)littleEndian(b, body + 14, 2);
      haveFormat = true;
    } else if (id == "data" && haveFormat && w.channels > 0 && w.bits == 16) {
      // In stereo a frame is 4 bytes and only its first 2 are kept; a trailing partial frame is
      // dropped.
      size_t frame = 2 * (size_t)w.channels;
      w.samples.reserve(size / frame);
      for (size_t i = 0; i + frame <= size; i += frame) {
        w.samples.push_back((int16_t)littleEndian(b, body + i, 2));
      }
      haveData = true;
    }
    // Odd-sized chunks carry one pad byte.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData)
    w.error = "no fmt or data chunk";
  return w;
}

inline Wav sound(const std::string& name) {
  return readWav(soundsDir() + "/" + name);
}
