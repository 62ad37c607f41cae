#pragma once
// What the widget benchmarks share: the scripted seam that answers every
// question without a screen, letting queued work run, the frame on screen with
// a new chart in it, a reporter that keeps each figure's time for the ratios
// printed at the end, and the main that runs them.
#include "RunKey.h"
#include "chartwindow/ChildWin.h"
#include "frame/Application.h"
#include "frame/Main.h"
#include "platform/ScriptedUserInterface.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchui {

// Lets queued work and deferred deletes run, as the event loop would.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

inline TScriptedUserInterface& Seam() {
  static TScriptedUserInterface ui;
  return ui;
}

// Every form of the program made, and the frame shown and settled.
inline void ShowFrame() {
  CreateApplicationForms();
  Glintweave->show();
  Settle();
}

// A new chart of side by side square beads, as File > New makes it.
inline TMDIChild* NewSquareChart(int side) {
  Glintweave->CreateMode = 0;
  Glintweave->NewWidth = std::int16_t(side);
  Glintweave->NewHeight = std::int16_t(side);
  Glintweave->NewStyle = BPsquare;
  return Glintweave->CreateMDIChild(QStringLiteral("NONAME1"));
}

// Keeps each run's real time in milliseconds, whatever the unit shown, for
// the ratios a reporter prints in its Finalize.
class TTimesReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::optional<std::string> key = RatioKey(r);
      if (!key) continue;
      Times[*key] = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
  }

protected:
  std::map<std::string, double> Times;
};

// Keeps CPU time instead, and prints a figure beside its baseline: every
// figure runs on the one thread, and CPU time does not count the waits of a
// machine shared with other work.
class TCpuTimesReporter : public TTimesReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    TTimesReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (const std::optional<std::string> key = RatioKey(r))
        Times[*key] = r.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                      benchmark::GetTimeUnitMultiplier(r.time_unit);
  }

protected:
  void PrintRatio(const char* what, const std::string& measured, const std::string& baseline, const char* goal) const {
    const auto m = Times.find(measured), b = Times.find(baseline);
    if (m == Times.end() || b == Times.end() || b->second <= 0) {
      std::printf("  %-50s not measured\n", what);
      return;
    }
    std::printf("  %-50s %9.3f ms / %9.3f ms = %5.2f  (%s)\n", what, m->second, b->second, m->second / b->second, goal);
  }
};

// The offscreen application, the seam and every benchmark, reported through TReporter.
template <class TReporter>
int RunBenchmarks(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  TScopedUI seam(Seam());
  benchmark::Initialize(&argc, argv);
  TReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchui
