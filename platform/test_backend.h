// The test back end: everything a unit test needs to drive the screen, keyboard, clock and
// speaker without a terminal and without real waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace tb {

// Starts the test back end afresh: blank cell memory (blanks in attribute 7), cursor at 0,0,
// empty key queue, no recorded tones, lock flags off, the virtual clock at `start`.
void StartTestPlatform(const DateTime& start = DateTime{1989, 1, 5, 4, 17, 7, 0, 0});
// Appends key bytes to the queue (for an extended key, a 0 byte and then its scan code).
void PushKeys(std::string_view bytes);
void PushExtendedKey(uint8_t scanCode);
void SetTestLockFlags(const LockFlags& flags);
// The characters of a 0-based row (80 bytes, CP437) and of the whole screen.
std::string ScreenRow(int row);
std::string ScreenText();  // 25 rows joined by '\n', as stored
struct RecordedTone {
  uint32_t frequencyHz;
  uint32_t durationMs;
  uint64_t atMs;  // virtual time when it started, in ms since the clock's start
};
const std::vector<RecordedTone>& RecordedTones();
// Virtual milliseconds elapsed since StartTestPlatform.
uint64_t VirtualElapsedMs();
// What a console program printed to stdout headless (captured instead in tests).
const std::string& CapturedConsoleOutput();

}  // namespace tb
