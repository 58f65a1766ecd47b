// Replays fuzz targets over the files of their corpus folders (or single
// files). Built with GCC so that CI can run every corpus without libFuzzer.
// Every target is linked into this one program under its own name:
//
//   fuzz_replay NAME [--shard I/N] PATH...
//
// runs target NAME (fuzz/fuzz_NAME.cpp) over each PATH, a file or a folder.
// With --shard I/N it runs only the inputs whose place in the sorted list of
// all inputs is I modulo N (the empty input in shard 0), so that a slow corpus
// can run as N processes side by side.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Each target's LLVMFuzzerTestOneInput is compiled as FuzzOne_<name>.
#define FUZZ_TARGET(name) extern "C" int FuzzOne_##name(const uint8_t* data, size_t size);
#include "fuzz_targets.inc"
#undef FUZZ_TARGET

namespace {

struct ReplayTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

const ReplayTarget kReplayTargets[] = {
#define FUZZ_TARGET(name) {#name, FuzzOne_##name},
#include "fuzz_targets.inc"
#undef FUZZ_TARGET
};

int RunFile(const ReplayTarget& target, const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

void ListTargets() {
  std::fprintf(stderr, "fuzz targets:");
  for (const ReplayTarget& t : kReplayTargets) std::fprintf(stderr, " %s", t.name);
  std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TARGET [FILE|FOLDER]...\n", argv[0]);
    ListTargets();
    return 2;
  }
  const char* wanted = argv[1];
  if (std::strncmp(wanted, "fuzz_", 5) == 0) wanted += 5;
  const ReplayTarget* target = nullptr;
  for (const ReplayTarget& t : kReplayTargets)
    if (std::strcmp(t.name, wanted) == 0) target = &t;
  if (target == nullptr) {
    std::fprintf(stderr, "replay: no fuzz target named '%s'\n", argv[1]);
    ListTargets();
    return 2;
  }
  int first = 2, shard = 0, shards = 1;
  if (argc > 3 && std::strcmp(argv[2], "--shard") == 0) {
    if (std::sscanf(argv[3], "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 || shard >= shards) {
      std::fprintf(stderr, "replay: --shard wants I/N with 0 <= I < N, not '%s'\n", argv[3]);
      return 2;
    }
    first = 4;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = first; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (std::filesystem::exists(p)) {
      inputs.push_back(p);
    } else {
      std::fprintf(stderr, "replay: %s does not exist\n", argv[i]);
      return 1;
    }
  }
  int runs = 0;
  for (size_t i = static_cast<size_t>(shard); i < inputs.size(); i += static_cast<size_t>(shards))
    runs += RunFile(*target, inputs[i]);
  // Empty inputs are part of every corpus.
  if (shard == 0) {
    target->run(nullptr, 0);
    ++runs;
  }
  std::printf("replayed %d inputs of %s\n", runs, target->name);
  return 0;
}
