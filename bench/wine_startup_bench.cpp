// The Windows build's start and its peak memory under Wine, each beside a bare Win32 window with a
// status bar.
//
// The benchmark runs the Windows build's startup_child.exe (bench/win32_startup_child.cpp) through
// tools/wine-run.sh, in turns: "program" starts as the program does up to its loop's first wait with
// the window shown and activated, and a baseline ("bare", or "bare_text" with the version line in
// its status bar) shows a window built the same way with only the status bar. Each child writes one
// line with its own figures and ends; the parent takes the time from just before it started the
// runner script to that line. A "hold" child stays alive for the whole run, so that Wine's server
// and its own processes are up before the first round and stay up between rounds. BM_WineBurst runs
// "burst" children: the program answering 500 clicks that wait in its message queue at once.
//
//   wine_startup_bench --exe=build-windows/bench/startup_child.exe [--rounds=N] [--wine-run=SCRIPT]
//                      [--cpus=LIST]
//
// With --cpus=2 (or 2,3,...) the benchmark and everything it starts run on those processors only:
// the children, and Wine's server and processes, which the first child starts when no other Wine
// program uses the prefix. Every call that a Wine program makes to its server is a round trip to
// another process; on an otherwise idle machine, waking a sleeping processor for each of them can
// cost more than the work itself.
//
// DISPLAY must name an X display with a window manager, so that the windows get activated.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int ChildTimeoutMs = 90'000;  // a child that has not reported by then is ended

std::int64_t Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

std::string Exe;
std::string WineRun = PLOVEX_WINE_RUN;
int Rounds = 15;
std::string Cpus;  // the processors to run on, "2" or "2,3"; empty for all

// Keeps this process, and so all it starts, to the processors listed.
bool PinTo(const std::string& list) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    const int cpu = std::atoi(list.substr(from, comma - from).c_str());
    if (cpu < 0 || cpu >= CPU_SETSIZE) return false;
    CPU_SET(cpu, &set);
    from = comma + 1;
  }
  return CPU_COUNT(&set) > 0 && sched_setaffinity(0, sizeof set, &set) == 0;
}

// A child started through the runner script, its standard output on a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;  // read end of the child's standard output
  int input = -1;   // write end of its standard input, when asked for
};

bool Start(const char* mode, Child& child, bool withInput) {
  int out[2], in[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  if (withInput && pipe2(in, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (withInput)
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char* argv[] = {WineRun.data(), Exe.data(), const_cast<char*>(mode), nullptr};
  const int spawned = posix_spawn(&child.pid, WineRun.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (withInput) close(in[0]);
  if (spawned != 0) {
    close(out[0]);
    if (withInput) close(in[1]);
    return false;
  }
  child.output = out[0];
  child.input = in[1];
  return true;
}

// Reads the child's first line; empty when it ended or timed out first.
std::string ReadLine(int fd, int timeoutMs) {
  std::string line;
  const std::int64_t deadline = Now() + std::int64_t{timeoutMs} * 1'000'000;
  for (;;) {
    const std::int64_t left = (deadline - Now()) / 1'000'000;
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return {};
    char c;
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line += c;
  }
}

struct ChildRun {
  double ms = 0;            // from just before starting the runner script to the child's line
  std::map<std::string, double> figures;  // the child's own: main_ms, built_ms, process_ms, cpu_ms, *_kib
  double unixCpuMs = 0;     // the processor time of the Unix process, from wait4
  double unixPeakKiB = 0;   // its ru_maxrss
};

bool RunChild(const char* mode, ChildRun& run) {
  Child child;
  const std::int64_t started = Now();
  if (!Start(mode, child, false)) return false;
  const std::string line = ReadLine(child.output, ChildTimeoutMs);
  const std::int64_t reported = Now();
  if (line.empty()) kill(child.pid, SIGKILL);
  close(child.output);
  int status = 0;
  rusage usage{};
  if (wait4(child.pid, &status, 0, &usage) != child.pid) return false;
  std::istringstream words(line);
  std::string word;
  if (!(words >> word) || word != mode || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "child %s failed: \"%s\", status %d\n", mode, line.c_str(), status);
    return false;
  }
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) run.figures[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
  }
  run.ms = static_cast<double>(reported - started) * 1e-6;
  run.unixCpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
  run.unixPeakKiB = static_cast<double>(usage.ru_maxrss);
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of each figure over the counted rounds, of one kind of child.
struct Medians {
  std::map<std::string, std::vector<double>> values;
  void Add(const ChildRun& run) {
    values["ms"].push_back(run.ms);
    for (const auto& [name, value] : run.figures) values[name].push_back(value);
    values["unix_cpu_ms"].push_back(run.unixCpuMs);
    values["unix_peak_kib"].push_back(run.unixPeakKiB);
  }
  double operator[](const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? 0 : Median(found->second);
  }
};

struct Summary {
  std::string baseline;
  Medians program, base;
};
std::vector<Summary> Summaries;

// Rounds of one program child and one baseline child, in alternating order, after one round that
// warms the caches and is not counted. The benchmark's time is the program's median start-up.
void BM_WineStartUp(benchmark::State& state, const std::string& baseline) {
  Summary summary{baseline, {}, {}};
  for (auto _ : state) {
    for (int round = -1; round < Rounds; ++round) {
      ChildRun p, b;
      const bool programFirst = round % 2 == 0;
      const bool ok = programFirst ? RunChild("program", p) && RunChild(baseline.c_str(), b)
                                   : RunChild(baseline.c_str(), b) && RunChild("program", p);
      if (!ok) {
        state.SkipWithError(("a child failed beside " + baseline).c_str());
        return;
      }
      if (round < 0) continue;
      summary.program.Add(p);
      summary.base.Add(b);
    }
    state.SetIterationTime(summary.program["ms"] * 1e-3);
  }
  const Medians& p = summary.program;
  const Medians& b = summary.base;
  state.counters["base_ms"] = b["ms"];
  state.counters["time_ratio"] = p["ms"] / b["ms"];
  state.counters["main_ms"] = p["main_ms"];
  state.counters["base_main_ms"] = b["main_ms"];
  state.counters["built_ms"] = p["built_ms"];
  state.counters["base_built_ms"] = b["built_ms"];
  state.counters["process_ms"] = p["process_ms"];
  state.counters["base_process_ms"] = b["process_ms"];
  state.counters["cpu_ms"] = p["cpu_ms"];
  state.counters["base_cpu_ms"] = b["cpu_ms"];
  state.counters["peak_ws_MiB"] = p["peak_ws_kib"] / 1024;
  state.counters["base_peak_ws_MiB"] = b["peak_ws_kib"] / 1024;
  state.counters["memory_ratio"] = p["peak_ws_kib"] / b["peak_ws_kib"];
  state.counters["pagefile_MiB"] = p["peak_pagefile_kib"] / 1024;
  state.counters["base_pagefile_MiB"] = b["peak_pagefile_kib"] / 1024;
  Summaries.push_back(summary);
}

// The program's answer to a burst of 500 clicks, over the counted rounds after one that warms the
// caches. The benchmark's time is the median time from the clicks' posting to the last one answered.
void BM_WineBurst(benchmark::State& state) {
  Medians burst;
  for (auto _ : state) {
    for (int round = -1; round < Rounds; ++round) {
      ChildRun run;
      if (!RunChild("burst", run)) {
        state.SkipWithError("a burst child failed");
        return;
      }
      if (round >= 0) burst.Add(run);
    }
    state.SetIterationTime(burst["answered_ms"] * 1e-3);
  }
  state.counters["per_click_ms"] = burst["answered_ms"] / 500;
  state.counters["peak_ws_MiB"] = burst["peak_ws_kib"] / 1024;
}

void PrintSummaries() {
  if (Summaries.empty()) return;
  std::printf("\nMedians of %d rounds under Wine%s%s: program / baseline and their ratio\n", Rounds,
              Cpus.empty() ? "" : " on the processors ", Cpus.c_str());
  std::printf("%-10s %-24s %10s %10s %7s\n", "baseline", "figure", "program", "baseline", "ratio");
  const struct {
    const char* key;
    const char* label;
    double scale;
  } rows[] = {
      {"ms", "start-up ms", 1},
      {"process_ms", "from process ms", 1},
      {"main_ms", "from main ms", 1},
      {"built_ms", "main to window built ms", 1},
      {"cpu_ms", "processor ms", 1},
      {"peak_ws_kib", "peak working set MiB", 1.0 / 1024},
      {"peak_pagefile_kib", "peak pagefile MiB", 1.0 / 1024},
      {"unix_peak_kib", "unix ru_maxrss MiB", 1.0 / 1024},
      {"unix_cpu_ms", "unix processor ms", 1},
  };
  for (const Summary& s : Summaries)
    for (const auto& row : rows) {
      const double p = s.program[row.key] * row.scale, b = s.base[row.key] * row.scale;
      std::printf("%-10s %-24s %10.1f %10.1f %7.2f\n", s.baseline.c_str(), row.label, p, b, b != 0 ? p / b : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0)
      Rounds = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--exe=", 6) == 0)
      Exe = argv[i] + 6;
    else if (std::strncmp(argv[i], "--wine-run=", 11) == 0)
      WineRun = argv[i] + 11;
    else if (std::strncmp(argv[i], "--cpus=", 7) == 0)
      Cpus = argv[i] + 7;
    else
      rest.push_back(argv[i]);
  }
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  if (Exe.empty() || access(Exe.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "wine_startup_bench: --exe= must name the Windows build's startup_child.exe\n");
    return 1;
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "wine_startup_bench: DISPLAY must name an X display with a window manager\n");
    return 1;
  }
  if (!Cpus.empty() && !PinTo(Cpus)) {
    std::fprintf(stderr, "wine_startup_bench: cannot run on the processors %s\n", Cpus.c_str());
    return 1;
  }
  signal(SIGPIPE, SIG_IGN);

  // The child that keeps Wine up; it ends when its standard input closes.
  Child hold;
  if (!Start("hold", hold, true) || ReadLine(hold.output, ChildTimeoutMs) != "ready") {
    std::fprintf(stderr, "wine_startup_bench: could not start %s hold through %s\n", Exe.c_str(), WineRun.c_str());
    return 1;
  }

  for (const char* baseline : {"bare", "bare_text"})
    benchmark::RegisterBenchmark((std::string("BM_WineStartUp/") + baseline).c_str(), BM_WineStartUp,
                                 std::string(baseline))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WineBurst", BM_WineBurst)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummaries();
  benchmark::Shutdown();

  close(hold.input);
  close(hold.output);
  waitpid(hold.pid, nullptr, 0);
  return 0;
}
