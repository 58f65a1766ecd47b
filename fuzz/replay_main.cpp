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
//
//   fuzz_replay NAME --forks N PATH...
//
// runs the N shards of --shard at once, each in a process forked from this
// one after the target's set-up, so that the set-up (the populated game's
// sample data, say) is done once for all. A shard that fails is named.
//
//   fuzz_replay --corpora FOLDER NAME...
//
// runs each target NAME over FOLDER/NAME, each in a process of its own forked
// from this one: a target starts from the state in which the program started,
// as it would alone, without paying again for the start of a sanitized
// program (about a sixth of a second of processor time: the loader relocates
// the sanitized core's two million pointers). A target that fails is named, and
// the others still run.
//
// A target with a set-up of its own (LLVMFuzzerInitialize, compiled as
// FuzzInit_<name>) has it run once before its first input, as libFuzzer does.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shell/game_modules.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// Each target's LLVMFuzzerTestOneInput is compiled as FuzzOne_<name>, its
// LLVMFuzzerInitialize (where it has one: else the weak name is null) as
// FuzzInit_<name>.
#define FUZZ_TARGET(name)                                                     \
  extern "C" int FuzzOne_##name(const uint8_t* data, size_t size); \
  extern "C" int FuzzInit_##name(int* argc, char*** argv) __attribute__((weak));
#include "fuzz_targets.inc"
#undef FUZZ_TARGET

namespace {

struct ReplayTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
  int (*init)(int* argc, char*** argv);
};

const ReplayTarget kReplayTargets[] = {
#define FUZZ_TARGET(name) {#name, FuzzOne_##name, FuzzInit_##name},
#include "fuzz_targets.inc"
#undef FUZZ_TARGET
};

// The input being replayed, named when a sanitizer stops the program.
std::string g_current_input;

#if defined(__SANITIZE_ADDRESS__)
void NameCurrentInput() {
  if (!g_current_input.empty()) std::fprintf(stderr, "replay: failed on %s\n", g_current_input.c_str());
}
#endif

int RunFile(const ReplayTarget& target, const std::filesystem::path& p) {
  g_current_input = std::string(target.name) + " " + p.string();
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

const ReplayTarget* FindTarget(const char* name) {
  if (std::strncmp(name, "fuzz_", 5) == 0) name += 5;
  for (const ReplayTarget& t : kReplayTargets)
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

void ListTargets() {
  std::fprintf(stderr, "fuzz targets:");
  for (const ReplayTarget& t : kReplayTargets) std::fprintf(stderr, " %s", t.name);
  std::fprintf(stderr, "\n");
}

// Replays target over the inputs found under paths (the shard-th of every
// shards), then the empty input in shard 0; 0 when all ran.
int Replay(const ReplayTarget& target, const std::vector<std::filesystem::path>& paths, int shard, int shards) {
  std::vector<std::filesystem::path> inputs;
  for (const std::filesystem::path& p : paths) {
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (std::filesystem::exists(p)) {
      inputs.push_back(p);
    } else {
      std::fprintf(stderr, "replay: %s does not exist\n", p.c_str());
      return 1;
    }
  }
  int runs = 0;
  for (size_t i = static_cast<size_t>(shard); i < inputs.size(); i += static_cast<size_t>(shards))
    runs += RunFile(target, inputs[i]);
  // Empty inputs are part of every corpus.
  if (shard == 0) {
    g_current_input = std::string(target.name) + " (the empty input)";
    target.run(nullptr, 0);
    ++runs;
  }
  g_current_input.clear();
  std::printf("replayed %d inputs of %s\n", runs, target.name);
  return 0;
}

// The target's own set-up, where it has one, with the program's arguments.
void SetUpTarget(const ReplayTarget& target, int argc, char** argv) {
  if (target.init) target.init(&argc, &argv);
}

// Waits for the child process pid; true when it exited with status 0, else
// says so naming what ran in it.
bool ChildPassed(pid_t pid, const std::string& what) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    std::perror("replay: waitpid");
    return false;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFSIGNALED(status))
    std::fprintf(stderr, "replay: %s FAILED (signal %d)\n", what.c_str(), WTERMSIG(status));
  else
    std::fprintf(stderr, "replay: %s FAILED (exit status %d)\n", what.c_str(), WEXITSTATUS(status));
  return false;
}

// Runs the target's set-up once, then its shards of the inputs under paths
// at once, each in a child process; 0 when all passed.
int ReplayForks(const ReplayTarget& target, const std::vector<std::filesystem::path>& paths, int forks, int argc,
                char** argv) {
  SetUpTarget(target, argc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> children;
  for (int shard = 0; shard < forks; ++shard) {
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("replay: fork");
      break;
    }
    if (pid == 0) std::exit(Replay(target, paths, shard, forks));
    children.push_back(pid);
  }
  int failed = forks - static_cast<int>(children.size());
  for (size_t shard = 0; shard < children.size(); ++shard)
    if (!ChildPassed(children[shard], std::string(target.name) + " shard " + std::to_string(shard) + "/" +
                                          std::to_string(forks)))
      ++failed;
  std::printf("replayed %s in %d processes, %d failed\n", target.name, forks, failed);
  return failed == 0 ? 0 : 1;
}

// Runs each target over its folder under corpora, each in a child process.
int ReplayEach(const std::filesystem::path& corpora, const std::vector<const ReplayTarget*>& targets, int argc,
               char** argv) {
  int failed = 0;
  for (const ReplayTarget* target : targets) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
      std::perror("replay: fork");
      return 1;
    }
    if (pid == 0) {
      SetUpTarget(*target, argc, argv);
      std::exit(Replay(*target, {corpora / target->name}, 0, 1));
    }
    if (!ChildPassed(pid, target->name)) ++failed;
  }
  std::printf("replayed %zu targets, %d failed\n", targets.size(), failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The feature modules, as the client builds them at its start: each forked
  // replay starts from them.
  const std::unique_ptr<GameModules> modules = BuildModules();
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(NameCurrentInput);
#endif
  if (argc >= 3 && std::strcmp(argv[1], "--corpora") == 0) {
    std::vector<const ReplayTarget*> targets;
    for (int i = 3; i < argc; ++i) {
      const ReplayTarget* target = FindTarget(argv[i]);
      if (target == nullptr) {
        std::fprintf(stderr, "replay: no fuzz target named '%s'\n", argv[i]);
        ListTargets();
        return 2;
      }
      targets.push_back(target);
    }
    return ReplayEach(argv[2], targets, argc, argv);
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s TARGET [--shard I/N | --forks N] [FILE|FOLDER]...\n       %s --corpora FOLDER TARGET...\n",
                 argv[0], argv[0]);
    ListTargets();
    return 2;
  }
  const ReplayTarget* target = FindTarget(argv[1]);
  if (target == nullptr) {
    std::fprintf(stderr, "replay: no fuzz target named '%s'\n", argv[1]);
    ListTargets();
    return 2;
  }
  int first = 2, shard = 0, shards = 1;
  if (argc > 3 && std::strcmp(argv[2], "--forks") == 0) {
    int forks = 0;
    if (std::sscanf(argv[3], "%d", &forks) != 1 || forks < 1) {
      std::fprintf(stderr, "replay: --forks wants a count of at least 1, not '%s'\n", argv[3]);
      return 2;
    }
    return ReplayForks(*target, std::vector<std::filesystem::path>(argv + 4, argv + argc), forks, argc, argv);
  }
  if (argc > 3 && std::strcmp(argv[2], "--shard") == 0) {
    if (std::sscanf(argv[3], "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 || shard >= shards) {
      std::fprintf(stderr, "replay: --shard wants I/N with 0 <= I < N, not '%s'\n", argv[3]);
      return 2;
    }
    first = 4;
  }
  SetUpTarget(*target, argc, argv);
  return Replay(*target, std::vector<std::filesystem::path>(argv + first, argv + argc), shard, shards);
}
