// Every generated sound held to its committed digest (tests/sound_digests.txt,
// one "name digest" line a file, FNV-1a 64 of the file's bytes), so any change
// to what the synthesizer writes names the files it changed. The bytes follow
// the compiler and the C library's maths functions as well as the synthesizer.
// After a change to the sounds on purpose, listen to what changed, write the
// digests again and commit them with the change:
//   TOLVEX_UPDATE_SOUND_DIGESTS=1 build/release/bin/sound_digests_test
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "soundFiles.h"

namespace {

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string digestOf(const std::string& name) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, fnv1a(readBytes(soundsDir() + "/" + name)));
  return hex;
}

std::map<std::string, std::string> committedDigests() {
  std::map<std::string, std::string> digests;
  std::ifstream in(TOLVEX_SOUND_DIGESTS);
  std::string name, digest;
  while (in >> name >> digest)
    digests[name] = digest;
  return digests;
}

TEST(SoundDigests, EveryFileHasItsCommittedDigest) {
  const std::vector<std::string> names = allSoundNames();
  if (std::getenv("TOLVEX_UPDATE_SOUND_DIGESTS") != nullptr) {
    std::ofstream out(TOLVEX_SOUND_DIGESTS);
    for (const std::string& name : names)
      out << name << ' ' << digestOf(name) << '\n';
    ASSERT_TRUE(out.good()) << "cannot write " << TOLVEX_SOUND_DIGESTS;
    std::printf("wrote %zu digests to %s\n", names.size(), TOLVEX_SOUND_DIGESTS);
    return;
  }
  std::map<std::string, std::string> committed = committedDigests();
  ASSERT_FALSE(committed.empty()) << "no digests in " << TOLVEX_SOUND_DIGESTS;
  for (const std::string& name : names) {
    auto it = committed.find(name);
    if (it == committed.end()) {
      ADD_FAILURE() << name << " has no committed digest";
      continue;
    }
    EXPECT_EQ(digestOf(name), it->second)
        << name << " differs from its committed digest; after a change on purpose, "
        << "remake the digests with TOLVEX_UPDATE_SOUND_DIGESTS=1 " << soundBinDir()
        << "/sound_digests_test";
    committed.erase(it);
  }
  for (const auto& stale : committed)
    ADD_FAILURE() << stale.first << " has a digest but is not a file the game loads";
}

}  // namespace
