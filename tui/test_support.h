// For the screen library's tests: a fresh test platform and library state, and the screen read
// back in the library's 1-based coordinates.
#pragma once

#include <string>

#include "platform/cell_memory.h"
#include "platform/testing/test_backend.h"
#include "tui/dates.h"
#include "tui/keys.h"
#include "tui/library.h"
#include "tui/message_area.h"
#include "tui/screen.h"

namespace tb {

// Where the test clock starts: Thursday 5 January 1989, 17:07.
constexpr DateTime kTestClockStart{1989, 1, 5, 4, 17, 7, 0, 0};

// A fresh test platform and library with only the screen and the message line started; the test
// starts the unit it looks at itself.
inline void StartScreenLibraryForTest(LibraryCopy copy = LibraryCopy::kUpgrade23,
                                      const DateTime& start = kTestClockStart) {
  StartTestPlatform(start);
  StartScreenCore(copy);
}

// A fresh test platform and the library started as upgrade23 starts it, but on a blank screen:
// no title box.
inline void StartWholeLibraryForTest() {
  StartTestPlatform(kTestClockStart);
  StartScreenLibrary({.titleBox = false});
}

// Characters of screen row `row` (1 to 25), columns `first` to `last`.
inline std::string RowText(int row, int first = 1, int last = 80) {
  return ScreenRow(row - 1).substr(first - 1, last - first + 1);
}

inline uint8_t AttrAt(int column, int row) { return ReadCell(column - 1, row - 1).attribute; }

}  // namespace tb
