// The terminal back end, and its own counters for the benchmark and the tests that drive it on a
// pseudo-terminal.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host_backend.h"

namespace tb {

// A back end that draws on terminal `outFd` (of type `termName`, or $TERM when null) and reads
// keys from `inFd`; null when that terminal cannot be driven.
std::unique_ptr<HostBackend> MakeTerminalBackend(int inFd, int outFd, const char* termName);

struct TerminalDrawCounts {
  uint64_t frames = 0;  // frames that sent anything to the terminal
  uint64_t cells = 0;   // cells sent, summed over the frames
};

// The counts of the terminal back end in use; zeros when another back end is in use.
TerminalDrawCounts TerminalCounts();

// The shortest time between two frames that are not forced by a key wait.
constexpr int kFrameIntervalMs = 33;

}  // namespace tb
