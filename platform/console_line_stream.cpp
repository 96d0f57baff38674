#include "platform/console_line_stream.h"

#include "platform/cp437.h"

namespace tb {

void ConsoleLineStream::Write(std::string_view text, const Sink& sink) {
  for (size_t i = 0; i < text.size();) {
    if (IsConsoleControl(text[i])) {
      WriteControl(text[i++], sink);
      continue;
    }
    const std::string_view shown = text.substr(i, ShownRunLength(text.substr(i)));
    WriteShown(shown, sink);
    i += shown.size();
  }
}

void ConsoleLineStream::WriteShown(std::string_view shown, const Sink& sink) {
  if (shown.empty()) return;
  if (returnPending_) {
    // Text already printed cannot be taken back: it ends as a line of its own.
    if (shownLength_ > 0) sink("\n");
    line_.clear();
    shownLength_ = 0;
    returnPending_ = false;
    afterReturn_ = true;
  }
  line_ += shown;
}

void ConsoleLineStream::WriteControl(char control, const Sink& sink) {
  switch (control) {
    case '\r':
      returnPending_ = true;
      break;
    case '\n':
      // A line begun after a carriage return and ended by another one ("\r(42)" then "\r\n", as
      // an error banner starts) is a progress counter left on the screen, not a line.
      if (!(afterReturn_ && returnPending_)) Emit("\n", sink);
      Reset();
      break;
    case '\b':
      if (line_.size() > shownLength_) line_.pop_back();
      break;
    default:
      break;
  }
}

void ConsoleLineStream::BreakLine(const Sink& sink) {
  if (!afterReturn_ && !line_.empty()) Emit("\n", sink);
  Reset();
}

void ConsoleLineStream::ShowPartialLine(const Sink& sink) {
  if (afterReturn_ || line_.size() == shownLength_) return;
  Emit("", sink);
  shownLength_ = line_.size();
}

void ConsoleLineStream::Reset() {
  line_.clear();
  shownLength_ = 0;
  returnPending_ = false;
  afterReturn_ = false;
}

void ConsoleLineStream::Emit(std::string_view end, const Sink& sink) {
  const std::string_view text = std::string_view(line_).substr(shownLength_);
  out_.clear();
  // Most console text is plain ASCII, which CP437 and UTF-8 spell alike.
  bool ascii = true;
  for (char c : text) ascii = ascii && c >= 0x20 && c <= 0x7E;
  if (ascii) {
    out_ += text;
  } else {
    out_ += Cp437ToUtf8(text);
  }
  out_ += end;
  sink(out_);
}

}  // namespace tb
