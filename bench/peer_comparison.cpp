// The benchmark program's main: runs every benchmark, then prints the table
// of ratios for the comparisons registered through comparePeers.
#include "peer_comparison.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>

namespace cmdcode::bench {
namespace {

struct Comparison {
  std::string key;
  std::string label;
  std::vector<Peer> peers;
  double valuesPerIteration;
  bool wallTime;
};

std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> registered;
  return registered;
}

// The mean of the middle half of the repetitions: as deaf to a repetition
// that another process slowed as the median is, and, where the repetitions
// run the loop from different places in memory (bench_inputs.hpp), an
// average over places where the median would pick the time of one of them.
double interquartileMean(const std::vector<double>& times) {
  if (times.empty()) {
    return 0;
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t dropped = sorted.size() / 4;
  const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(dropped);
  const auto last = sorted.end() - static_cast<std::ptrdiff_t>(dropped);
  return std::accumulate(first, last, 0.0) / static_cast<double>(last - first);
}

void registerBody(const std::string& name, Body body, bool wallTime) {
  auto* registered = benchmark::RegisterBenchmark(name.c_str(), std::move(body))
                         ->Unit(benchmark::kNanosecond)
                         ->ComputeStatistics("iqm", interquartileMean);
  if (wallTime) {
    registered->UseRealTime();
  }
}

// Keeps each benchmark's time per iteration as the console shows it: the
// interquartile mean of the repetitions when there are several, else the
// one run.
// Processor time, not wall time, unless a comparison asks for it: on a shared
// machine it leaves out the spells in which another process had the core.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) {
        continue;
      }
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "iqm") {
          keep(name, run);
        }
      } else if (run.repetitions <= 1) {
        keep(name, run);
      }
    }
  }

  const double* timeOf(const std::string& name, bool wallTime) const {
    const auto& times = wallTime ? wallTimes_ : times_;
    const auto found = times.find(name);
    return found == times.end() ? nullptr : &found->second;
  }

 private:
  void keep(const std::string& name, const Run& run) {
    times_[name] = run.GetAdjustedCPUTime();
    wallTimes_[name] = run.GetAdjustedRealTime();
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> wallTimes_;
};

// One Markdown table, ready for the README; returns the number of goals missed.
int printTable(const RatioReporter& reporter) {
  int missed = 0;
  int shown = 0;
  for (const Comparison& comparison : comparisons()) {
    const bool wall = comparison.wallTime;
    const double* ours = reporter.timeOf(comparison.key + "/ours", wall);
    for (const Peer& peer : comparison.peers) {
      const double* theirs = reporter.timeOf(comparison.key + "/" + peer.key, wall);
      if (ours == nullptr || theirs == nullptr) {
        continue;  // filtered out
      }
      if (shown++ == 0) {
        std::printf(
            "\nOurs against each peer: the peer's time divided by ours, so above 1 means\n"
            "ours is faster (the mean of the middle half of the repetitions, processor\n"
            "time unless marked \"wall\"; for a loop, the time of one value).\n\n"
            "| measure | peer | ours (ns) | peer (ns) | times faster | goal |\n"
            "|---|---|---:|---:|---:|---|\n");
      }
      const double ratio = *theirs / *ours;
      std::string goal = "shown only";
      if (peer.goal > 0) {
        char text[48];
        const bool met = ratio >= peer.goal;
        std::snprintf(text, sizeof text, "≥ %.2f×: %s", peer.goal, met ? "met" : "MISSED");
        goal = text;
        if (!met) {
          ++missed;
        }
      }
      const double per = comparison.valuesPerIteration;
      std::printf("| %s%s | %s | %.1f | %.1f | %.2f× | %s |\n", comparison.label.c_str(),
                  wall ? " (wall)" : "", peer.label.c_str(), *ours / per, *theirs / per, ratio,
                  goal.c_str());
    }
  }
  if (shown > 0) {
    if (missed == 0) {
      std::printf("\nEvery goal met.\n");
    } else {
      std::printf("\n%d goal%s missed.\n", missed, missed == 1 ? "" : "s");
    }
  }
  return missed;
}

}  // namespace

bool comparePeers(const std::string& key, const std::string& label, Body ours,
                  std::vector<Peer> peers, double valuesPerIteration, bool wallTime) {
  registerBody(key + "/ours", std::move(ours), wallTime);
  for (Peer& peer : peers) {
    registerBody(key + "/" + peer.key, peer.body, wallTime);
    peer.body = nullptr;
  }
  comparisons().push_back({key, label, std::move(peers), valuesPerIteration, wallTime});
  return true;
}

}  // namespace cmdcode::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  cmdcode::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  cmdcode::bench::printTable(reporter);
  benchmark::Shutdown();
  return 0;
}
