// The window on real widgets: building it beside building a bare window with a status bar, and the
// user's actions that run the codec over all the controls (a keystroke that completes a password, a
// click on a check box), each with the program's handling of the events that it raises.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/random_selections.h"
#include "codec/format.h"
#include "platform/gui.h"
#include "platform/qt/qt_gadget.h"
#include "window/controls.h"
#include "window/program.h"

namespace plovex {
namespace {

constexpr int WindowStyle = WindowTitleBar | WindowStatusBar | WindowClientCoords;

// Hands every waiting event to the program's dispatch, as its event loop would.
void Settle() {
  while (PollEvent() != 0) Dispatch();
}

// The same, adding the time spent in the program's handlers to handling: the rest of an action's
// time is the toolkit's, mostly its repainting of the controls that the handlers wrote.
void Settle(double& handling) {
  while (PollEvent() != 0) {
    const auto start = std::chrono::steady_clock::now();
    Dispatch();
    handling += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

benchmark::Counter PerIterationMicroseconds(double seconds) {
  return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
}

// Lets the toolkit deliver what a freed window left behind, and forgets the window's events.
void Drain() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FlushEvents();
}

// The window open and active, as the user finds it, for the actions on it; freed at the end.
struct OpenWindow {
  OpenWindow() {
    SetBehaviour(Behaviour::Windows);
    FlushEvents();
    BuildWindow();
    QApplication::setActiveWindow(GadgetWidget(EditWindow));
    Settle();
  }
  ~OpenWindow() {
    FreeGadget(EditWindow);
    Drain();
    PlovexStarted = 0;
  }
};

// The check boxes in the order of the flags.
std::array<TGadget*, FlagCount> BoxesByFlag() {
  return {chbBoss1,     chbBoss2,      chbBoss3,      chbBoss4,     chbBoss5,     chbBoss6,     chbBoss7,
          chbBoss8,     chbPortalA,    chbPortalB,    chbPortalC,   chbPortalD,   chbPortalE,   chbOrrexium1,
          chbOrrexium2, chbOrrexium3,  chbOrrexium4,  chbOrrexium5, chbOrrexium6, chbOrrexium7, chbKey1,
          chbKey2,      chbKey3,       chbDoubleJump, chbTripleJump, chbLocation, chb2xDamage,  chbXSludge,
          chbFeather,   chbWallGrip,   chbMap};
}

// The whole window: 47 controls and 61 list entries. Freeing it is left out of the time and shown
// as a counter of its own.
void BM_BuildWindow(benchmark::State& state) {
  FlushEvents();
  double freeSeconds = 0;
  for (auto _ : state) {
    BuildWindow();
    state.PauseTiming();
    const auto freeing = std::chrono::steady_clock::now();
    FreeGadget(EditWindow);
    freeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - freeing).count();
    Drain();
    state.ResumeTiming();
  }
  state.counters["free_us"] = PerIterationMicroseconds(freeSeconds);
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMicrosecond);

// A window of the same title, style and size with nothing in it but its status bar.
void BM_BareWindow(benchmark::State& state) {
  FlushEvents();
  double freeSeconds = 0;
  for (auto _ : state) {
    TGadget* window = CreateWindow(u"Grellwick 2: Vantorrow - Password Generator", 610, 186, 529, 321, nullptr,
                                   WindowStyle);
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    const auto freeing = std::chrono::steady_clock::now();
    FreeGadget(window);
    freeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - freeing).count();
    Drain();
    state.ResumeTiming();
  }
  state.counters["free_us"] = PerIterationMicroseconds(freeSeconds);
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMicrosecond);

// The field holds the first nine characters of a valid password with the caret at their end; the
// user types the tenth, and the program reads the password back into every control.
void BM_KeystrokeCompletesPassword(benchmark::State& state) {
  OpenWindow open;
  QLineEdit* field = static_cast<QLineEdit*>(GadgetWidget(tfdPassword));
  field->setFocus();
  std::vector<Text> passwords;
  for (const Progress& progress : RandomSelections(256)) passwords.push_back(PasswordFromProgress(progress));

  std::size_t i = 0;
  Text typed;
  double handling = 0;
  for (auto _ : state) {
    state.PauseTiming();
    typed = passwords[i++ % passwords.size()];
    SetGadgetText(tfdPassword, Mid(typed, 1, PasswordLength - 1));
    field->end(false);
    QCoreApplication::processEvents();  // the field's repaint after the program's write
    const char last = static_cast<char>(typed.back());
    state.ResumeTiming();

    QTest::keyClick(field, last);
    Settle(handling);
  }
  state.counters["handler_us"] = PerIterationMicroseconds(handling);

  // The last keystroke must have been read back: its room is the one the room list shows.
  const std::optional<Progress> last = ProgressFromPassword(typed);
  if (GadgetText(tfdPassword) != typed || !last || SelectedGadgetItem(cobRoom) != last->room)
    state.SkipWithError("the typed password was not read back into the controls");
}
BENCHMARK(BM_KeystrokeCompletesPassword)->Unit(benchmark::kMicrosecond);

// A click on a check box's indicator, and the program writing the new password.
void BM_BoxClick(benchmark::State& state) {
  OpenWindow open;
  const std::array<TGadget*, FlagCount> boxes = BoxesByFlag();
  std::vector<QCheckBox*> widgets;
  std::vector<QPoint> indicators;
  for (TGadget* box : boxes) {
    auto* widget = static_cast<QCheckBox*>(GadgetWidget(box));
    QStyleOptionButton option;
    option.initFrom(widget);
    widgets.push_back(widget);
    indicators.push_back(widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).center());
  }
  // The boxes in a shuffled order, so that every click meets another box and another selection.
  std::vector<int> order;
  for (int round = 0; round < 8; ++round)
    for (int flag = 0; flag < FlagCount; ++flag) order.push_back(flag);
  std::shuffle(order.begin(), order.end(), std::mt19937(20240601));

  std::size_t i = 0;
  double handling = 0;
  for (auto _ : state) {
    const int flag = order[i++ % order.size()];
    QTest::mouseClick(widgets[flag], Qt::LeftButton, {}, indicators[flag]);
    Settle(handling);
  }
  state.counters["handler_us"] = PerIterationMicroseconds(handling);

  // The password in the field carries what the boxes show.
  const std::optional<Progress> shown = ProgressFromPassword(GadgetText(tfdPassword));
  bool matches = shown.has_value();
  for (int flag = 0; matches && flag < FlagCount; ++flag)
    matches = shown->Has(static_cast<Entry>(flag)) == (ButtonState(boxes[flag]) != 0);
  if (!matches) state.SkipWithError("the password does not carry the boxes' states");
}
BENCHMARK(BM_BoxClick)->Unit(benchmark::kMicrosecond);

// The console table, then the time of each benchmark beside the bare one it is compared with.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred || run.iterations == 0) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name;
      if (!median && medians_.count(name)) continue;
      if (median) medians_.insert(name);
      seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("BM_BuildWindow", "BM_BareWindow");
  }

 private:
  void Ratio(const std::string& measured, const std::string& bare) {
    if (!seconds_.count(measured) || !seconds_.count(bare)) return;
    const double m = seconds_[measured], b = seconds_[bare];
    char line[200];
    std::snprintf(line, sizeof line, "%s / %s: %.0f us / %.0f us = %.2f\n", measured.c_str(), bare.c_str(),
                  m * 1e6, b * 1e6, m / b);
    GetOutputStream() << line;
  }

  std::map<std::string, double> seconds_;
  std::set<std::string> medians_;
};

}  // namespace
}  // namespace plovex

// One QApplication for the whole run, offscreen unless the environment names another platform.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  plovex::RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                       : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
