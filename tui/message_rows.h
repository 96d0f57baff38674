// The two rows of the message window as ShowMessage writes them: each line from the window's
// first column, colour switches honoured, the rest of its row up to the window's right edge
// blanked; the cursor left after the second line, TextAttr 7.
//
// The record loops of the converters show a message for every record: the same first line for
// thousands of records and a second line whose digits change. So the rows remember what they
// were last given, and only the cells that change are written, as long as the cell memory has
// not been written to by anything else since (CellWriteCount), the message window and the way of
// writing are the same, and neither line can have covered the other. The cells, the cursor and
// the library's state end exactly as writing both lines in full leaves them.
#pragma once

#include <string_view>

namespace tb {

// Writes the two lines into the current window, which must be the message window.
void WriteMessageRows(std::string_view line1, std::string_view line2);

// Forgets what the rows were last given, so that the next WriteMessageRows writes both in full.
void ForgetMessageRows();

}  // namespace tb
