#pragma once
// Keeps each benchmark's real time per iteration so that figures can be
// printed beside their baselines, as ratios, once every benchmark has run.
#include "RunKey.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  // `column` is the width the descriptions are printed in.
  explicit TRatioReporter(int column = 52) : Column(column) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::optional<std::string> name = RatioKey(run);
      if (!name) continue;
      Times[name->substr(0, name->find('/'))] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* what, const char* measured, const char* baseline, const char* limit) const {
    const auto m = Times.find(measured), b = Times.find(baseline);
    if (m == Times.end() || b == Times.end() || b->second <= 0) {
      std::printf("%-*s (not measured)\n", Column, what);
      return;
    }
    std::printf("%-*s %6.2f  (%s / %s; %s)\n", Column, what, m->second / b->second, measured, baseline, limit);
  }

  std::map<std::string, double> Times;

private:
  int Column;
};
