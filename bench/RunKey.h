#pragma once
// The name a run's time is kept under for the ratios printed beside their
// baselines: the benchmark's own name for a single run, and with
// --benchmark_repetitions=N the median of the N runs, so that a figure on a
// noisy machine comes from its middle run rather than its last.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

inline std::optional<std::string> RatioKey(const benchmark::BenchmarkReporter::Run& run) {
  if (run.error_occurred) return std::nullopt;
  if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate)
    return run.aggregate_name == "median" ? std::optional<std::string>(run.run_name.str()) : std::nullopt;
  return run.run_name.str();
}
