/*
 * Reads the cell memory row by row into UTF-8 text, leaving the attributes out.
 */
#include "platform/cell_memory_text.h"

#include "platform/cell_memory.h"
#include "platform/cp437.h"

namespace tb {

std::string ScreenAsText(bool dropBlankRowsAtEnd) {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string characters;
    for (int column = 0; column < kScreenColumns; ++column) {
      characters += static_cast<char>(ReadCell(column, row).character);
    }
    std::string line = Cp437ToUtf8(characters);
    // For a blank row, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  if (dropBlankRowsAtEnd) {
    const size_t lastText = text.find_last_not_of('\n');
    // The + 2 keeps the last character and its '\n'.
    text.erase(lastText == std::string::npos ? 0 : lastText + 2);
  }
  return text;
}

}  // namespace tb
