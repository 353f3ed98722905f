// Ours against peers in the same binary: each comparison registers one
// benchmark for our code and one per peer, and the table printed at the end
// of the run gives, for every peer, its time divided by ours.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace cmdcode::bench {

using Body = std::function<void(benchmark::State&)>;

struct Peer {
  std::string key;    // benchmark name suffix, no blanks: "to_chars"
  std::string label;  // shown in the table: "std::to_chars"
  double goal;        // the ratio to reach; 0 when the peer is only shown
  Body body;
};

// Registers "<key>/ours" and "<key>/<peer key>" for each peer; the table
// lists the comparison under `label`, with the times of one iteration
// divided by `valuesPerIteration` (the values a loop renders in one). Returns
// true so that a namespace-scope constant can run it before main.
//
// Times are processor times of this process, unless `wallTime`: work that
// other processes do for an iteration (a program run, a server's answer)
// counts only in the time that passes.
bool comparePeers(const std::string& key, const std::string& label, Body ours,
                  std::vector<Peer> peers, double valuesPerIteration = 1, bool wallTime = false);

}  // namespace cmdcode::bench
