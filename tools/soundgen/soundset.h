#pragma once
// Every file the game can ask for, with how it is made and how loud it is.
#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

struct SoundFile {
  std::string name;
  Buffer (*make)(int number);
  int number;
  // Peak level of the file. The game plays beats at a tenth of the volume of
  // leads, notes and jingles, so loops sit near the top and melodies lower;
  // the contact sounds pile up many voices at once and stay far below.
  double peakDb;
};

std::vector<SoundFile> soundSet();

}  // namespace soundgen
