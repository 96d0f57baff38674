// The progress line of an upgrade: the step and its fiscal year, as a bar redrawn in place at a
// terminal, as one plain line per step in a pipe.
#pragma once

#include <ostream>
#include <string>

namespace tb::upgrade {

class Progress {
 public:
  Progress(std::ostream& out, bool terminal, int steps)
      : out_(out), terminal_(terminal), steps_(steps) {}

  // Step `what` (for instance "upgrade23, year 1989") begins.
  void Begin(const std::string& what);
  // The bar is done with: what follows starts on a line of its own.
  void End();

 private:
  std::ostream& out_;
  bool terminal_;
  int steps_;
  int step_ = 0;
  bool drawn_ = false;
};

}  // namespace tb::upgrade
