#include "tools/tbupgrade/progress.h"

#include <algorithm>

namespace tb::upgrade {

namespace {

constexpr int kBarWidth = 24;

}  // namespace

void Progress::Begin(const std::string& what) {
  ++step_;
  const std::string count = std::to_string(step_) + "/" + std::to_string(steps_);
  if (!terminal_) {
    out_ << "tbupgrade: step " << count << ": " << what << "\n" << std::flush;
    return;
  }
  const int filled = steps_ == 0 ? 0 : std::min(kBarWidth, (step_ - 1) * kBarWidth / steps_);
  // Carriage return and erase to the end of the line: the bar is drawn over the last one.
  out_ << "\r\x1b[K[" << std::string(filled, '#') << std::string(kBarWidth - filled, '.') << "] "
       << count << " " << what << std::flush;
  drawn_ = true;
}

void Progress::End() {
  if (terminal_ && drawn_) out_ << "\r\x1b[K[" << std::string(kBarWidth, '#') << "] done\n";
  drawn_ = false;
  out_ << std::flush;
}

}  // namespace tb::upgrade
