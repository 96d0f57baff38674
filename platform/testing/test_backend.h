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

// Starts the test back end afresh: blank cell memory (blanks in attribute 7), cursor at 0,0 with
// scan lines 6 to 7, the console window at the whole screen, empty key queue, no recorded tones,
// lock flags off, a colour display (AdapterKind 2), the virtual clock at `start`. It stays in use
// after StopPlatform, so that a test can look at what a program left.
void StartTestPlatform(const DateTime& start = DateTime{1989, 1, 5, 4, 17, 7, 0, 0});
// Appends key bytes to the queue as the firmware gives them, untranslated (for an extended key,
// a 0 byte and then its scan code). When the queue is empty, an Esc is always waiting.
void PushKeys(std::string_view bytes);
void PushExtendedKey(uint8_t scanCode);
// Appends a pause: while it lasts, KeyWaiting reports no key and lets 10 virtual milliseconds
// pass on each call; ReadKeyByte lets the rest of it pass at once.
void PushKeyPause(uint32_t milliseconds);
// Appends a change of the lock flags, made when the queue reaches it (KeyWaiting then reports no
// key once), as if a lock key were pressed while the program waits.
void PushLockFlagsChange(const LockFlags& flags);
void SetTestLockFlags(const LockFlags& flags);
// Key bytes pushed and not read yet.
size_t PendingTestKeys();
// What DetectAdapterKind reports: 0 for a display without colours, 2 for colour.
void SetTestAdapterKind(int kind);
// What CellsShownNow reports (true from the start: a test may look at the cells at any moment);
// false stands for a back end that shows them only at the end, as the headless one.
void SetTestCellsShown(bool shown);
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
