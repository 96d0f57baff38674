#include "platform/console_line_stream.h"

#include "platform/cp437.h"

namespace tb {

void ConsoleLineStream::Write(std::string_view text, const Sink& sink) {
  for (char c : text) {
    switch (c) {
      case '\r':
        returnPending_ = true;
        break;
      case '\n':
        // A line begun after a carriage return and ended by another one ("\r(42)" then "\r\n",
        // as an error banner starts) is a progress counter left on the screen, not a line.
        if (!(afterReturn_ && returnPending_)) {
          sink(Cp437ToUtf8(std::string_view(line_).substr(shownLength_)) + "\n");
        }
        Reset();
        break;
      case '\b':
        if (line_.size() > shownLength_) line_.pop_back();
        break;
      case '\a':
        break;
      default:
        if (returnPending_) {
          // Text already printed cannot be taken back: it ends as a line of its own.
          if (shownLength_ > 0) sink("\n");
          line_.clear();
          shownLength_ = 0;
          returnPending_ = false;
          afterReturn_ = true;
        }
        line_ += c;
        break;
    }
  }
}

void ConsoleLineStream::BreakLine(const Sink& sink) {
  if (!afterReturn_ && !line_.empty()) {
    sink(Cp437ToUtf8(std::string_view(line_).substr(shownLength_)) + "\n");
  }
  Reset();
}

void ConsoleLineStream::ShowPartialLine(const Sink& sink) {
  if (afterReturn_ || line_.size() == shownLength_) return;
  sink(Cp437ToUtf8(std::string_view(line_).substr(shownLength_)));
  shownLength_ = line_.size();
}

void ConsoleLineStream::Reset() {
  line_.clear();
  shownLength_ = 0;
  returnPending_ = false;
  afterReturn_ = false;
}

}  // namespace tb
