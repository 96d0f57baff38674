#include "platform/console_line_stream.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace tb {
namespace {

// Words are read from text in memory order: the first byte is the lowest.
static_assert(std::endian::native == std::endian::little, "words of text are little-endian");

constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

uint64_t EightBytes(const char* at) {
  uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The bytes of `word` that are not printable ASCII, each with its high bit set. Only the first
// (lowest) one marked is sure to be such a byte: a borrow or carry from it may mark the ones after
// it. A byte of 0x80 or more has its high bit set already, one of 0x7F gets it once 1 is added,
// and one below 0x20 is caught by the small-byte test.
uint64_t NotPlainBytes(uint64_t word) {
  constexpr uint64_t kBelowSpace = 0x2020202020202020;
  return (word | (word + kEachByte) | ((word - kBelowSpace) & ~word)) & kHighBits;
}

// The same for sixteen bytes at `at`, exact for every byte, with the compiler's vector types:
// taken as signed, a plain byte is above 0x1F and below 0x7F (bytes of 0x80 and more are
// negative). The two halves come back as words, 0xFF for each byte that is not plain.
using SixteenBytes = signed char __attribute__((vector_size(16)));
void NotPlainBytes16(const char* at, uint64_t& low, uint64_t& high) {
  SixteenBytes bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const SixteenBytes notPlain = ~((bytes > 0x1F) & (bytes < 0x7F));
  uint64_t halves[2];
  std::memcpy(halves, &notPlain, sizeof halves);
  low = halves[0];
  high = halves[1];
}

// Where the first byte marked in `low` then `high` is (one of the two is not 0).
size_t FirstMarked(uint64_t low, uint64_t high) {
  return low != 0 ? static_cast<size_t>(std::countr_zero(low) / 8)
                  : 8 + static_cast<size_t>(std::countr_zero(high) / 8);
}

}  // namespace

size_t PlainLength(std::string_view text) {
  const char* const data = text.data();
  const size_t size = text.size();
  uint64_t low = 0, high = 0;
  if (size >= 16) {
    for (size_t i = 0; i + 16 <= size; i += 16) {
      NotPlainBytes16(data + i, low, high);
      if ((low | high) != 0) return i + FirstMarked(low, high);
    }
    // The last sixteen bytes, which may overlap those already found plain.
    NotPlainBytes16(data + size - 16, low, high);
    return (low | high) != 0 ? size - 16 + FirstMarked(low, high) : size;
  }
  if (size >= 8) {
    if (const uint64_t marked = NotPlainBytes(EightBytes(data))) return FirstMarked(marked, 0);
    const uint64_t marked = NotPlainBytes(EightBytes(data + size - 8));
    return marked != 0 ? size - 8 + FirstMarked(marked, 0) : size;
  }
  size_t length = 0;
  while (length < size && data[length] >= 0x20 && data[length] <= 0x7E) ++length;
  return length;
}

size_t ShownRunLength(std::string_view text) {
  size_t length = 0;
  // Every control character lies below 14: eight characters without a byte that small are shown.
  while (length + 8 <= text.size() && !HasByteBelow(EightBytes(text.data() + length), 14)) {
    length += 8;
  }
  while (length < text.size() && !IsConsoleControl(text[length])) ++length;
  return length;
}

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

void ConsoleLineStream::WritePlainLine(std::string_view plain, const Sink& sink, size_t lineEnds) {
  if (Clean()) {
    // Nothing in progress that the line feed would print with it or leave out: printed as it is,
    // and the stream is left as it was.
    sink(plain, LineFeeds(lineEnds));
    return;
  }
  WriteShown(plain, sink);
  WriteControl('\r', sink);
  WriteControl('\n', sink);
  // The stream is clean now: each empty line after it is a line feed.
  if (lineEnds > 1) sink(LineFeeds(lineEnds - 1));
}

void ConsoleLineStream::EndCounterLine(const Sink& sink) {
  // The counter would start the line anew, printing a line feed after text already printed,
  // and the CR LF after it prints nothing.
  if (shownLength_ > 0) sink("\n");
  Reset();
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
  // Most console text is plain ASCII, which CP437 and UTF-8 spell alike: it is handed on from the
  // line itself.
  if (PlainAscii(text)) {
    sink(text, end);
    return;
  }
  out_ = Cp437ToUtf8(text);
  out_ += end;
  sink(out_);
}

}  // namespace tb
