// The program's start and its peak memory, each beside a bare Qt window with a status bar.
//
// The benchmark runs this same executable again as child processes, in turns: "program" does what
// the program's start does up to its loop's first wait with the window shown and activated (the
// toolkit, the event queue, the window with all its controls, the first activation handled), and a
// baseline shows a window of the same size with only a status bar, empty ("bare") or showing one
// line of text ("bare_text", so that the toolkit's fonts are set up as well), and waits until it is
// shown and activated. Each child reports the moment it got there through a pipe and ends at once;
// the parent takes the time from just before the child was started, and the child's peak resident
// memory from wait4().
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/qt_gadget.h"
#include "window/controls.h"
#include "window/program.h"

extern char** environ;

namespace plovex {
namespace {

constexpr int ReportFd = 3;           // the child's end of the pipe
constexpr unsigned ChildTimeout = 60;  // seconds before a child that never gets there is ended

std::int64_t Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

bool Exposed(QWidget* window) { return window->windowHandle() && window->windowHandle()->isExposed(); }

// What a child sends back: when its main began and when its window was shown and activated.
struct Report {
  std::int64_t mainStarted;
  std::int64_t ready;
};

[[noreturn]] void SendAndEnd(std::int64_t mainStarted) {
  const Report report{mainStarted, Now()};
  const bool sent = write(ReportFd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  _exit(sent ? 0 : 1);
}

[[noreturn]] void RunProgram(int argc, char** argv, std::int64_t mainStarted) {
  QApplication application(argc, argv);
  StartUp();
  // The program's loop until it has handled the window's first activation.
  while (PlovexStarted == 0) {
    WaitEvent();
    Dispatch();
  }
  QWidget* window = GadgetWidget(EditWindow);
  while (!Exposed(window)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  SendAndEnd(mainStarted);
}

// A window of the program's title, style and size with only a status bar; with text, the bar shows
// the version line as the program's does once it has started, so that the toolkit draws text too.
[[noreturn]] void RunBare(int argc, char** argv, std::int64_t mainStarted, bool withText) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Grellwick 2: Vantorrow - Password Generator"));
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* bar = new QStatusBar(&window);
  bar->setSizeGripEnabled(false);
  if (withText) bar->addWidget(new QLabel(QString::fromStdU16String(Text(VersionString)), bar), 1);
  const int barHeight = bar->sizeHint().height();
  bar->setGeometry(0, 321, 529, barHeight);
  window.setFixedSize(529, 321 + barHeight);
  window.setGeometry(610, 186, 529, 321 + barHeight);
  window.show();
  while (QApplication::activeWindow() != &window || !Exposed(&window))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  SendAndEnd(mainStarted);
}

struct ChildRun {
  double seconds = 0;        // from just before the start of the child to its report
  double mainSeconds = 0;    // from the child's main to its report
  double cpuSeconds = 0;     // the child's processor time, user and system, to its end
  double peakMiB = 0;        // the child's peak resident memory
};

// Runs this executable as the given child under the given Qt platform; false when it failed.
bool RunChild(const char* self, const char* kind, const std::string& platform, ChildRun& run) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;

  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*e);
  environment.push_back("QT_QPA_PLATFORM=" + platform);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string childArg = std::string("--child=") + kind;
  char* argv[] = {const_cast<char*>(self), childArg.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], ReportFd);

  const std::int64_t started = Now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return false;
  }

  Report report{};
  const bool received = read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;

  run.seconds = static_cast<double>(report.ready - started) * 1e-9;
  run.mainSeconds = static_cast<double>(report.ready - report.mainStarted) * 1e-9;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts KiB
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char* Self = nullptr;
int Rounds = 20;

// The medians of one benchmark, for the table after the run.
struct Summary {
  std::string platform, baseline;
  double programMs, baseMs, programCpuMs, baseCpuMs, programMiB, baseMiB;
};
std::vector<Summary> Summaries;

// Rounds of one program child and one baseline child, in alternating order, after one round that
// warms the caches and is not counted. The benchmark's time is the program's median start-up.
void BM_StartUp(benchmark::State& state, const std::string& platform, const std::string& baseline) {
  std::vector<double> program, base, programMain, baseMain, programCpu, baseCpu, programPeak, basePeak;
  for (auto _ : state) {
    for (int round = -1; round < Rounds; ++round) {
      ChildRun p, b;
      const bool programFirst = round % 2 == 0;
      const bool ok = programFirst
                          ? RunChild(Self, "program", platform, p) && RunChild(Self, baseline.c_str(), platform, b)
                          : RunChild(Self, baseline.c_str(), platform, b) && RunChild(Self, "program", platform, p);
      if (!ok) {
        state.SkipWithError(("a child failed under the platform " + platform).c_str());
        return;
      }
      if (round < 0) continue;
      program.push_back(p.seconds);
      base.push_back(b.seconds);
      programMain.push_back(p.mainSeconds);
      baseMain.push_back(b.mainSeconds);
      programCpu.push_back(p.cpuSeconds);
      baseCpu.push_back(b.cpuSeconds);
      programPeak.push_back(p.peakMiB);
      basePeak.push_back(b.peakMiB);
    }
    state.SetIterationTime(Median(program));
  }
  const Summary summary{platform,
                        baseline,
                        Median(program) * 1e3,
                        Median(base) * 1e3,
                        Median(programCpu) * 1e3,
                        Median(baseCpu) * 1e3,
                        Median(programPeak),
                        Median(basePeak)};
  Summaries.push_back(summary);
  state.counters["base_ms"] = summary.baseMs;
  state.counters["time_ratio"] = summary.programMs / summary.baseMs;
  state.counters["main_ms"] = Median(programMain) * 1e3;
  state.counters["base_main_ms"] = Median(baseMain) * 1e3;
  state.counters["cpu_ms"] = summary.programCpuMs;
  state.counters["base_cpu_ms"] = summary.baseCpuMs;
  state.counters["cpu_ratio"] = summary.programCpuMs / summary.baseCpuMs;
  state.counters["peak_MiB"] = summary.programMiB;
  state.counters["base_peak_MiB"] = summary.baseMiB;
  state.counters["memory_ratio"] = summary.programMiB / summary.baseMiB;
}

void PrintSummaries() {
  if (Summaries.empty()) return;
  std::printf("\nMedians of %d rounds: start-up wall time, the child's processor time, peak resident memory\n",
              Rounds);
  std::printf("%-10s %-9s %9s %8s %6s %9s %8s %6s %9s %8s %6s\n", "platform", "baseline", "start ms", "base ms",
              "ratio", "cpu ms", "base ms", "ratio", "peak MiB", "base MiB", "ratio");
  for (const Summary& s : Summaries)
    std::printf("%-10s %-9s %9.1f %8.1f %6.2f %9.1f %8.1f %6.2f %9.1f %8.1f %6.2f\n", s.platform.c_str(),
                s.baseline.c_str(), s.programMs, s.baseMs, s.programMs / s.baseMs, s.programCpuMs, s.baseCpuMs,
                s.programCpuMs / s.baseCpuMs, s.programMiB, s.baseMiB, s.programMiB / s.baseMiB);
}

}  // namespace
}  // namespace plovex

int main(int argc, char** argv) {
  const std::int64_t mainStarted = plovex::Now();
  if (argc == 2 && std::strncmp(argv[1], "--child=", 8) == 0) {
    alarm(plovex::ChildTimeout);
    const std::string kind = argv[1] + 8;
    if (kind == "program") plovex::RunProgram(argc, argv, mainStarted);
    if (kind == "bare") plovex::RunBare(argc, argv, mainStarted, false);
    if (kind == "bare_text") plovex::RunBare(argc, argv, mainStarted, true);
    return 2;
  }

  // --rounds=N sets the counted rounds; --platforms=a,b the Qt platforms (offscreen, and xcb too
  // when DISPLAY is set).
  std::vector<std::string> platforms = {"offscreen"};
  if (std::getenv("DISPLAY")) platforms.push_back("xcb");
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      plovex::Rounds = std::max(1, std::atoi(argv[i] + 9));
    } else if (std::strncmp(argv[i], "--platforms=", 12) == 0) {
      platforms.clear();
      std::string list = argv[i] + 12;
      for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) platforms.push_back(list.substr(from, comma - from));
        from = comma + 1;
      }
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  plovex::Self = argv[0];

  for (const std::string& platform : platforms)
    for (const char* baseline : {"bare", "bare_text"})
      benchmark::RegisterBenchmark(("BM_StartUp/" + platform + "/" + baseline).c_str(), plovex::BM_StartUp,
                                   platform, std::string(baseline))
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  plovex::PrintSummaries();
  benchmark::Shutdown();
  return 0;
}
