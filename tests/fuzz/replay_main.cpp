// The fuzz target without libFuzzer: runs each input file given once, in
// order, and fails on a file it cannot read. The seed corpus runs this way as
// a test in every build, and a finding can be replayed under any compiler.
//   game_fuzz_replay file ...
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize(&argc, &argv) != 0) {
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "game_fuzz_replay: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(data.data(), data.size());
    std::fprintf(stderr, "game_fuzz_replay: %s\n", argv[i]);
  }
  return 0;
}
