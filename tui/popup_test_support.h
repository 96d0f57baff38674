// For the tests of the library's pop-ups: the library started as upgrade23 starts it, keys pushed
// by their LastKey value, and the screen as it was while the program waited for a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/testing/test_backend.h"
#include "tui/calculator.h"
#include "tui/calendar.h"
#include "tui/field_editor.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/library_config.h"
#include "tui/list_windows.h"
#include "tui/main_menu.h"
#include "tui/print_channel.h"
#include "tui/printer_setup.h"
#include "tui/screen_titles.h"
#include "tui/test_support.h"

namespace tb {

// The library started as upgrade23 starts it, without the title box, and GetKey as the key-read
// hook; the clock reads Thursday 5 January 1989.
inline void StartPopupUnitsForTest() {
  StartWholeLibraryForTest();
  Keys().KeyReadHook = GetKey;
}

// The bytes the keyboard gives for a key whose LastKey is `lastKey`: extended keys (a LastKey of
// 128 and above, Ctrl+PgUp's 132 included) as 0 and their scan code, others as their character.
inline std::string KeyBytes(uint8_t lastKey) {
  if (lastKey < 128) return std::string(1, static_cast<char>(lastKey));
  const uint8_t scanCode = lastKey == kKeyCtrlPgUp ? lastKey : static_cast<uint8_t>(lastKey - 128);
  return std::string{'\0', static_cast<char>(scanCode)};
}

inline void PushKeyCodes(const std::vector<uint8_t>& lastKeys) {
  for (uint8_t key : lastKeys) PushKeys(KeyBytes(key));
}

// The whole cell memory, characters and attributes.
inline std::string CellMemory() {
  std::string bytes;
  for (size_t i = 0; i < kCellMemorySize; ++i) bytes += static_cast<char>(ReadCellByte(i));
  return bytes;
}

// Cell memories seen by the test key reader, one at each key read.
inline std::vector<std::string>& SeenScreens() {
  static std::vector<std::string> screens;
  return screens;
}

// A key-read hook that keeps the screen as the program showed it, then reads a key with GetKey.
inline void SnapshotThenGetKey() {
  SeenScreens().push_back(CellMemory());
  GetKey();
}

// Characters of row `row` (1 to 25), columns `first` to `last`, of a kept cell memory.
inline std::string SeenRow(const std::string& cells, int row, int first = 1, int last = 80) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += cells[static_cast<size_t>(row - 1) * 160 + static_cast<size_t>(column - 1) * 2];
  }
  return text;
}

inline uint8_t SeenAttr(const std::string& cells, int column, int row) {
  return static_cast<uint8_t>(
      cells[static_cast<size_t>(row - 1) * 160 + static_cast<size_t>(column - 1) * 2 + 1]);
}

}  // namespace tb
