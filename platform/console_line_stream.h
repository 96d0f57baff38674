// Console output as plain lines, for stdout when no screen shows it: a line is printed when its
// line feed comes; text after a carriage return replaces the line so far, and a line that was
// begun after a carriage return and never ended, or ended only by the carriage return of a CR LF
// (a progress counter such as "(123)" rewritten in place), is not printed at all. A cursor move
// ends the line in progress as a line of its own.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace tb {

// The characters that move the cursor or sound rather than show: CR, LF, BS and BEL. (All lie
// below 14: most characters are told apart by the first comparison.)
inline bool IsConsoleControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= '\r' && (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a');
}

// True when one of the eight bytes of `word` is below `limit` (at most 128): the classic test for
// a small byte, which the console's texts pass eight characters at a time.
inline bool HasByteBelow(uint64_t word, uint8_t limit) {
  constexpr uint64_t kEachByte = 0x0101010101010101;
  constexpr uint64_t kHighBits = 0x8080808080808080;
  return ((word - kEachByte * limit) & ~word & kHighBits) != 0;
}

// The length of the run of characters at the start of `text` that are no control character.
size_t ShownRunLength(std::string_view text);
// ShowsWhole for a text of 8 to 16 characters, without a call: false for any other length. Such
// a text is two words, which may overlap, and every control character lies below 14.
inline bool ShortTextShowsWhole(std::string_view text) {
  if (text.size() < 8 || text.size() > 16) return false;
  uint64_t first = 0, last = 0;
  std::memcpy(&first, text.data(), sizeof first);
  std::memcpy(&last, text.data() + text.size() - 8, sizeof last);
  return !HasByteBelow(first, 14) && !HasByteBelow(last, 14);
}
// Whether no character of `text` is a control character (inline for the short texts of a
// progress counter).
inline bool ShowsWhole(std::string_view text) {
  return ShortTextShowsWhole(text) || ShownRunLength(text) == text.size();
}
// The length of the run of printable ASCII (0x20 to 0x7E) at the start of `text`: characters
// that are no control character and are spelt alike in CP437 and UTF-8. Sixteen at a time.
size_t PlainLength(std::string_view text);
inline bool PlainAscii(std::string_view text) { return PlainLength(text) == text.size(); }

// Where printed text goes: a callable taking UTF-8 text, referred to rather than copied (it must
// outlive the call that is given it), so that handing text on costs one indirect call. Text may
// come in two pieces (a line and its line feed); a callable that takes two views gets them in
// one call, any other gets them one after the other.
class LineSink {
 public:
  template <typename F>
  requires(std::invocable<F&, std::string_view> ||
           std::invocable<F&, std::string_view, std::string_view>) &&
      (!std::same_as<std::decay_t<F>, LineSink>)LineSink(F&& f)  // NOLINT: a lambda converts
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
  call_([](void* object, std::string_view utf8, std::string_view more) {
    auto& callable = *static_cast<std::remove_reference_t<F>*>(object);
    if constexpr (std::invocable<F&, std::string_view, std::string_view>) {
      callable(utf8, more);
    } else {
      callable(utf8);
      if (!more.empty()) callable(more);
    }
  }) {}
  void operator()(std::string_view utf8, std::string_view more = {}) const {
    call_(object_, utf8, more);
  }

 private:
  void* object_;
  void (*call_)(void*, std::string_view, std::string_view);
};

class ConsoleLineStream {
 public:
  using Sink = LineSink;

  // `text` is CP437, as written to the console.
  void Write(std::string_view text, const Sink& sink);
  // The two kinds of piece Write takes `text` apart into, for a writer that has taken it apart
  // already: characters that show (no control character among them), and one control character.
  void WriteShown(std::string_view shown, const Sink& sink);
  void WriteControl(char control, const Sink& sink);
  // The same as WriteShown(plain) + WriteControl('\r') + WriteControl('\n') for `plain` that
  // PlainAscii accepts: most console lines, handed to `sink` whole when no line is in progress.
  // `lineEnds` (1 to kMostLineEnds) is the number of line ends: the ones after the first end
  // empty lines, as a banner's blank line after its text.
  void WritePlainLine(std::string_view plain, const Sink& sink, size_t lineEnds = 1);
  static constexpr size_t kMostLineEnds = 8;
  // The same, for a writer whose output is `out` itself (a callable as a Sink takes): the line of
  // a clean stream goes to it directly, with no indirect call.
  template <typename Out>
  void WritePlainLineTo(std::string_view plain, Out&& out, size_t lineEnds = 1) {
    if (Clean()) {
      out(plain, LineFeeds(lineEnds));
    } else {
      WritePlainLine(plain, Sink(out), lineEnds);
    }
  }
  // The same as WriteControl('\r') + WriteShown(counter) + WriteControl('\r') +
  // WriteControl('\n') for a `counter` that is not empty: a progress counter that the next write
  // ends with CR LF is never printed, so its text is not needed.
  void EndCounterLine(const Sink& sink);
  // The cursor moved elsewhere (window set or cleared, go to a position), or the program ends.
  void BreakLine(const Sink& sink);
  // Nothing in progress: a line break would do nothing.
  bool Clean() const { return line_.empty() && !returnPending_ && !afterReturn_; }
  // A key wait: the start of the line in progress is shown (unless it is a progress counter).
  void ShowPartialLine(const Sink& sink);
  void Reset();

 private:
  static std::string_view LineFeeds(size_t count) {
    constexpr std::string_view kLineFeeds = "\n\n\n\n\n\n\n\n";
    static_assert(kLineFeeds.size() == kMostLineEnds);
    return kLineFeeds.substr(0, count);
  }
  // Hands the unprinted part of the line to `sink` in UTF-8, followed by `end`.
  void Emit(std::string_view end, const Sink& sink);

  std::string line_;            // CP437 text of the line in progress
  size_t shownLength_ = 0;      // how much of it is already printed
  bool returnPending_ = false;  // a carriage return came: the next character starts the line anew
  bool afterReturn_ = false;    // the line was begun anew after a carriage return
  std::string out_;             // the UTF-8 text handed to the sink, kept for its capacity
};

}  // namespace tb
