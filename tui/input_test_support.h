// For the tests of the library's input routines: a fresh library whose key-read hook notes, at
// every key wait, where the cursor was and what the screen showed.
#pragma once

#include <string>
#include <vector>

#include "platform/cell_memory.h"
#include "platform/testing/temp_dir.h"
#include "tui/calculator.h"
#include "tui/field_editor.h"
#include "tui/io_check.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/print_channel.h"
#include "tui/test_support.h"

namespace tb {

struct KeyWait {
  int column = 0;  // the hardware cursor, 1-based screen coordinates
  int row = 0;
  uint8_t lastKey = 0;  // the key state left by what the previous key did
  std::string screen;   // the 25 rows as stored
};

inline std::vector<KeyWait>& KeyWaits() {
  static std::vector<KeyWait> waits;
  return waits;
}

inline void RecordingKeyRead() {
  KeyWait wait;
  GetHardwareCursor(wait.column, wait.row);
  ++wait.column;
  ++wait.row;
  wait.lastKey = Keys().LastKey;
  wait.screen = ScreenText();
  KeyWaits().push_back(wait);
  GetKey();
}

// Characters of 1-based `row`, columns `first` to `last`, as the screen was at a key wait.
inline std::string RowAt(const KeyWait& wait, int row, int first = 1, int last = 80) {
  return wait.screen.substr((row - 1) * 81 + first - 1, last - first + 1);
}

// Starts the library afresh as upgrade23 does, without the title box, with the recording hook;
// the print channel's devices and start directory are `printDirectory`, so that nothing is
// printed outside it.
inline void StartInputLibraryForTest(const TempDir& printDirectory) {
  StartWholeLibraryForTest();
  PrintChannel().DeviceDirectory = printDirectory.Path();
  PrintChannel().StartDirectory = printDirectory.Path();
  KeyWaits().clear();
  Keys().KeyReadHook = &RecordingKeyRead;
}

// The frequencies of the tones sounded so far.
inline std::vector<uint32_t> ToneFrequencies() {
  std::vector<uint32_t> frequencies;
  for (const RecordedTone& tone : RecordedTones()) frequencies.push_back(tone.frequencyHz);
  return frequencies;
}

}  // namespace tb
