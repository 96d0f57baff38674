/*
 * Takes text apart at its CR LF pairs into line lengths over the caller's own characters, which
 * must therefore outlive the result.
 */
#include "platform/console_plain_lines.h"

#include "platform/console_journal.h"
#include "platform/console_line_stream.h"

namespace tb {

bool PlainLines::Fit(size_t firstRoom, size_t room) const {
  if (count == 0 || lengths[0] > firstRoom) return false;
  for (size_t k = 1; k < count; ++k) {
    if (lengths[k] > room) return false;
  }
  return true;
}

bool SplitPlainLines(std::string_view text, size_t firstRoom, size_t room, PlainLines& out) {
  out.text = text.data();
  out.count = 0;
  for (size_t limit = firstRoom;; limit = room) {
    const size_t length = PlainLength(text);
    if (length > limit || out.count == PlainLines::kMost) return false;
    out.lengths[out.count++] = length;
    // Text ending in CR LF stops here with an empty last line: "ab\r\n" gives lengths 2 and 0.
    if (length == text.size()) return true;
    if (text.substr(length, 2) != kConsoleLineEnd) return false;
    text.remove_prefix(length + 2);
  }
}

}  // namespace tb
