// The terminal back end's own counters, for the benchmark and the tests that drive it on a
// pseudo-terminal.
#pragma once

#include <cstdint>

namespace tb {

struct TerminalDrawCounts {
  uint64_t frames = 0;  // frames that sent anything to the terminal
  uint64_t cells = 0;   // cells sent, summed over the frames
};

// The counts of the terminal back end in use; zeros when another back end is in use.
TerminalDrawCounts TerminalCounts();

// The shortest time between two frames that are not forced by a key wait.
constexpr int kFrameIntervalMs = 33;

}  // namespace tb
