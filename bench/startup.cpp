// Start-up: the built client (`falrenne` beside this program) started on the
// generated sample data with the launcher's switches and -exitafterfirstframe,
// timed from the spawn to the line it writes once its first frame is on the
// screen (the shutdown after it is left out: closing the sound device waits
// for its thread, which the floor, opening none, never does; the time to the
// exit is the counter to_exit_ms). Beside it, the floor: a bare SDL program
// (`sdl_first_frame` beside this program, bench/floor/sdl_first_frame.cpp, a
// program of its own that links SDL and nothing of the game) that starts
// SDL's video, audio and timer, opens the client's window (800 x 600,
// resizable, centred, its surface the system's own picture), fills and
// shows one frame, writes the same line and exits: what any SDL program's
// start costs here. Wall time, one process at a time, and the program's own
// processor time (program_cpu_ms).
//
// Startup.sample_data: both headless (dummy video and audio drivers, the
// client told so as well); the client loads no SDL there and the floor
// does, so the pair shows the size of the client's own start and the aim is
// a time (under 17.8 ms), not a ratio. Startup.x_server, with DISPLAY set
// (an X server such as Xvfb :106): the same pair on that server, where both
// load SDL and open a real window: the like-for-like pair (the aim: at most
// 1.25 times the floor's time). On the X server the two programs run in
// turn, a client run and a floor run each iteration of the client's entry
// (the order alternating, so neither always finds the other's traces), and
// the floor's entry reports the floor runs made between the client's: a
// change of the machine's load within the seconds of the measurement reaches
// both sides alike, where entries measured one after the other took it as a
// change of the ratio. Both entries make a fixed number of runs a
// repetition, so the floor's repetition k is the one made beside the
// client's repetition k. (The clock is clock_gettime: <chrono> does not
// compile with the project's GBK literals.)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gendata/generator.h"
#include "ratio_table.h"

extern char** environ;

namespace {

bool g_generated = false;

std::string& SelfPath() {
  static std::string path = std::filesystem::read_symlink("/proc/self/exe").string();
  return path;
}

const std::string& DataRoot() {
  static const std::string root = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("falrenne_bench_startup_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    gendata::GenerateAll(dir.string());
    g_generated = true;
    return dir.string();
  }();
  return root;
}

// Spawns the program with the arguments and the headless environment; its
// exit status, or -1 when it could not be started. cpu: the processor time
// the program used (user and system), in seconds.
// The X display of the Startup.x_server entries ("" none).
std::string XDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d ? d : "";
}

double Now();

// shown: when the program wrote its first-frame line (its exit when it wrote
// none), on the clock of Now.
int RunOnce(const std::string& program, const std::vector<std::string>& args, bool onX, double& cpu,
            double& shown) {
  std::vector<std::string> env = {"FALRENNE_HOME=" + DataRoot(), "SDL_AUDIODRIVER=dummy"};
  if (onX) {
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("FALRENNE_HEADLESS=1");
  }
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "FALRENNE_", 9) != 0 && std::strncmp(*e, "SDL_", 4) != 0 &&
        (onX || std::strncmp(*e, "DISPLAY=", 8) != 0))
      env.emplace_back(*e);
  std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The standard output comes through a pipe: its first line marks the frame.
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);  // O_WRONLY
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  shown = 0;
  std::string line;
  char buffer[256];
  for (ssize_t n; shown == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    line.append(buffer, static_cast<size_t>(n));
    if (line.find("first frame shown\n") != std::string::npos) shown = Now();
  }
  // The rest (the program's exit) drained unread.
  while (read(out[0], buffer, sizeof buffer) > 0) {
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  if (shown == 0) shown = Now();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One timed run: to the first frame, to the exit, and the processor time.
struct TimedRun {
  double shown = 0, exit = 0, cpu = 0;
};

// Fills the run's times; returns its exit status.
int TimeOne(const std::string& program, const std::vector<std::string>& args, bool onX, TimedRun& run) {
  const double t0 = Now();
  double shown = 0;
  const int status = RunOnce(program, args, onX, run.cpu, shown);
  run.exit = Now() - t0;
  run.shown = shown - t0;
  return status;
}

// The program's own processor time (to its exit): what a busy machine's
// wall time hides; and the time to the exit.
void ReportCounters(benchmark::State& state, const std::vector<TimedRun>& runs) {
  double cpuSum = 0, exitSum = 0;
  for (const TimedRun& r : runs) {
    cpuSum += r.cpu;
    exitSum += r.exit;
  }
  const double n = static_cast<double>(runs.empty() ? 1 : runs.size());
  state.counters["program_cpu_ms"] = benchmark::Counter(cpuSum * 1000.0 / n);
  state.counters["to_exit_ms"] = benchmark::Counter(exitSum * 1000.0 / n);
}

bool ProgramBuilt(benchmark::State& state, const std::string& program) {
  if (std::filesystem::exists(program)) return true;
  state.SkipWithError((program + " is not built").c_str());
  return false;
}

void Measure(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
             bool onX = false) {
  if (!ProgramBuilt(state, program)) return;
  DataRoot();
  std::vector<TimedRun> runs;
  for (auto _ : state) {
    TimedRun run;
    if (const int status = TimeOne(program, args, onX, run); status != 0) {
      state.SkipWithError(("exit status " + std::to_string(status)).c_str());
      return;
    }
    runs.push_back(run);
    state.SetIterationTime(run.shown);
  }
  ReportCounters(state, runs);
}

// The floor's runs made beside each repetition of the client's entry on the
// X server, in order (run k beside the client's run k), or why the
// repetition ended early; the floor's entry reports them one repetition at a
// time.
struct FloorBeside {
  std::vector<TimedRun> runs;
  std::string failed;
};
std::vector<FloorBeside> g_floorBesideClient;
std::size_t g_floorReported = 0;

// Runs a client and a floor each iteration, in alternating order; the
// client's times are the entry's, the floor's are kept for its own entry.
void MeasurePair(benchmark::State& state, const std::string& client, const std::vector<std::string>& args,
                 const std::string& floor) {
  if (!ProgramBuilt(state, client) || !ProgramBuilt(state, floor)) return;
  DataRoot();
  std::vector<TimedRun> mine, beside;
  bool clientFirst = true;
  for (auto _ : state) {
    TimedRun ours, theirs;
    for (int side = 0; side < 2; ++side) {
      const bool runClient = (side == 0) == clientFirst;
      const int status =
          runClient ? TimeOne(client, args, true, ours) : TimeOne(floor, {}, true, theirs);
      if (status != 0) {
        const std::string failed = (runClient ? "exit status " : "floor exit status ") + std::to_string(status);
        state.SkipWithError(failed.c_str());
        g_floorBesideClient.push_back({{}, failed});
        return;
      }
    }
    clientFirst = !clientFirst;
    mine.push_back(ours);
    beside.push_back(theirs);
    state.SetIterationTime(ours.shown);
  }
  ReportCounters(state, mine);
  g_floorBesideClient.push_back({std::move(beside), {}});
}

void BM_ClientToFirstFrame(benchmark::State& state) {
  const std::string client = (std::filesystem::path(SelfPath()).parent_path() / "falrenne").string();
  Measure(state, client,
          {"-r", "vxhs", "-gwsip", "127.0.0.1", "-gwsport", "7000", "-exitafterfirstframe"});
}

std::string FloorPath() { return (std::filesystem::path(SelfPath()).parent_path() / "sdl_first_frame").string(); }

void BM_SdlFloor(benchmark::State& state) { Measure(state, FloorPath(), {}); }

void BM_ClientToFirstFrameOnX(benchmark::State& state) {
  const std::string client = (std::filesystem::path(SelfPath()).parent_path() / "falrenne").string();
  MeasurePair(state, client, {"-r", "vxhs", "-gwsip", "127.0.0.1", "-gwsport", "7000", "-exitafterfirstframe"},
              FloorPath());
}

// The floor runs made beside the client's repetition of the same number,
// each iteration the run of the client's same iteration; measured alone when
// the client's entry did not run (filtered out). A repetition of the client's
// that ended early ends the floor's of the same number.
void BM_SdlFloorOnX(benchmark::State& state) {
  if (g_floorReported >= g_floorBesideClient.size()) {
    Measure(state, FloorPath(), {}, true);
    return;
  }
  const FloorBeside& beside = g_floorBesideClient[g_floorReported++];
  if (!beside.failed.empty()) {
    state.SkipWithError(("no floor runs: the client's repetition beside them ended with " + beside.failed).c_str());
    return;
  }
  if (beside.runs.size() != static_cast<std::size_t>(state.max_iterations)) {
    state.SkipWithError("the floor's runs are not as many as the client's iterations");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) state.SetIterationTime(beside.runs[i++].shown);
  ReportCounters(state, beside.runs);
}

// Runs a repetition of each X server entry makes (about a second and a half
// of the client's runs here, as many as the timed second made before).
constexpr benchmark::IterationCount kRunsOnX = 20;

}  // namespace

int main(int argc, char** argv) {
  SelfPath();
  bench::CompareWallTime("Startup.sample_data");
  benchmark::RegisterBenchmark("Startup.sample_data/client_exec_to_first_frame_exit", BM_ClientToFirstFrame)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(1.0);
  benchmark::RegisterBenchmark("Startup.sample_data/SDL_window_first_frame_exit", BM_SdlFloor)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(1.0);
  if (!XDisplay().empty()) {
    bench::CompareWallTime("Startup.x_server");
    benchmark::RegisterBenchmark("Startup.x_server/client_exec_to_first_frame_exit", BM_ClientToFirstFrameOnX)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kRunsOnX);
    benchmark::RegisterBenchmark("Startup.x_server/SDL_window_first_frame_exit", BM_SdlFloorOnX)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kRunsOnX);
  }
  const int rc = bench::RunWithRatios(argc, argv);
  std::error_code ec;
  if (g_generated) std::filesystem::remove_all(DataRoot(), ec);
  return rc;
}
