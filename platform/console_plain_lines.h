// Console text of lines of plain ASCII joined by CR LF: most of what is written at the cursor (a
// question, a banner: CR LF, a line, CR LF) is such text, which the console writes without a
// walk of its characters (console.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace tb {

struct PlainLines {
  static constexpr size_t kMost = 8;
  const char* text = nullptr;
  size_t lengths[kMost] = {};  // each line is followed by its CR LF but the last
  size_t count = 0;
  // Whether the lines fit from a cursor with `firstRoom` columns to the window's right edge, and
  // in a row of `room` columns after it.
  bool Fit(size_t firstRoom, size_t room) const;
};

// Takes `text` apart into `out`; false when it is not such text (or of more lines than are
// kept), or when its lines do not fit: the first in `firstRoom` columns, the others in `room`.
bool SplitPlainLines(std::string_view text, size_t firstRoom, size_t room, PlainLines& out);

}  // namespace tb
