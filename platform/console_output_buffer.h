// Console output that a back end keeps in a block of its own and hands to its output as a whole
// (the headless back end, for stdout): the console appends each finished line to it itself, with
// no call through the back end, and the back end is asked to hand the block on only when it is
// due: when this much is waiting, or when the last hand-over is this long ago.
#pragma once

#include <time.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/append_buffer.h"

namespace tb {

// A clock for the latency of console output, read for every line appended: the coarse monotonic
// clock is cheap to read and fine enough for a tenth of a second.
inline int64_t CoarseNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

class ConsoleOutputBuffer {
 public:
  ConsoleOutputBuffer(size_t blockBytes, int64_t latencyNs)
      : blockBytes_(blockBytes), latencyNs_(latencyNs), pending_(2 * blockBytes) {}

  // Appends `text` and then `more`; true when the block is due to be handed on. (A line never
  // waits for room.)
  bool Append(std::string_view text, std::string_view more) {
    pending_.Append(text, more);
    return pending_.size() >= blockBytes_ || CoarseNowNs() - lastHandOverNs_ >= latencyNs_;
  }
  // What is waiting, emptied by HandedOn once it has gone to the output.
  std::string_view Pending() const { return pending_.View(); }
  void HandedOn() {
    pending_.Clear();
    lastHandOverNs_ = CoarseNowNs();
  }

 private:
  size_t blockBytes_;
  int64_t latencyNs_;
  AppendBuffer pending_;
  int64_t lastHandOverNs_ = CoarseNowNs();
};

}  // namespace tb
