/*
 * Redraws the clock and the lock indicators only when they differ from what was last drawn. Both
 * parts compare the present state with the values kept in MessageArea() and return early when
 * nothing changed, so UpdateStatusLine can be called again and again at little cost. Drawing goes
 * through WriteTextOnScreen, which puts the caller's window and cursor back.
 */
#include "tui/status_line.h"

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "tui/dates.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr int kClockColumn = 58;
// With the locks off, line characters fill columns 39 to 42, 47 to 49 and 52 to 57, the last run
// ending right before the clock at 58.
constexpr int kCapsColumn = 39;
constexpr int kNumColumn = 47;
constexpr int kScrollColumn = 52;

bool operator==(const LockFlags& a, const LockFlags& b) {
  return a.capsLock == b.capsLock && a.numLock == b.numLock && a.scrollLock == b.scrollLock;
}

// `count` double-line characters in LineAttr: the status line where an indicator is off.
std::string LineCharacters(int count) {
  // The braces make a string of two characters, the 0 byte and the attribute, which WriteText
  // takes as a colour switch.
  std::string text{'\0', static_cast<char>(MessageArea().LineAttr)};
  for (int i = 0; i < count; ++i) text += Cp437("═");
  return text;
}

void UpdateClock() {
  MessageAreaState& m = MessageArea();
  m.ClockShown = true;
  const DateTime now = Now();
  // Hour and minute decide alone: the date is read again only when one of them changes, as it does
  // at midnight.
  if (now.hour == m.ClockHour && now.minute == m.ClockMinute) return;
  DateRec& today = Dates().Today;
  GetToday(today);
  m.ClockHour = now.hour;
  m.ClockMinute = now.minute;
  const std::string text =
      std::string{'\0', static_cast<char>(m.FrameAttr)} + ClockText(today, now.hour, now.minute);
  WriteTextOnScreen(kClockColumn, kStatusRow, text);
}

void UpdateLockIndicators() {
  MessageAreaState& m = MessageArea();
  const LockFlags locks = ReadLockFlags();
  // LocksDrawn forces the first drawing, even if the locks happen to equal the initial LastLocks.
  if (m.LocksDrawn && locks == m.LastLocks) return;
  WriteTextOnScreen(kCapsColumn, kStatusRow, locks.capsLock ? m.CapsIndicator : LineCharacters(4));
  WriteTextOnScreen(kNumColumn, kStatusRow, locks.numLock ? m.NumIndicator : LineCharacters(3));
  WriteTextOnScreen(kScrollColumn, kStatusRow,
                    locks.scrollLock ? m.ScrollIndicator : LineCharacters(6));
  Keys().ScrollLockOn = locks.scrollLock;
  m.LastLocks = locks;
  m.LocksDrawn = true;
}

}  // namespace

std::string ClockText(const DateRec& today, int hour, int minute) {
  const std::string_view day = today.Weekday < DayNames.size() ? DayNames[today.Weekday] : "???";
  // Hour 0 gives 12 (am), 12 gives 12 (pm) and 17 gives 5 (pm).
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return std::string(day) + " " + FormatDate(today, 2) +
         FormatInt(static_cast<int16_t>(hour12), ' ', 3) + ":" +
         FormatInt(static_cast<int16_t>(minute), '0', 2) + (hour < 12 ? "am" : "pm");
}

void UpdateStatusLine() {
  if (MessageArea().ClockEnabled) UpdateClock();
  UpdateLockIndicators();
}

}  // namespace tb
