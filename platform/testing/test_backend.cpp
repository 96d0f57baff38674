/*
 * Plays the host for unit tests: keys come from a scripted queue, time from a virtual clock, and
 * tones and console text are recorded. Tests append events with the Push functions, and the
 * program under test uses them up through KeyWaiting and ReadKeyByte, which also move the clock on
 * over pauses. All of this lives in the one TestState behind State(). StartTestPlatform replaces
 * it, so events have to be pushed after that call.
 */
#include "platform/testing/test_backend.h"

#include <algorithm>
#include <deque>

#include "platform/cell_memory.h"
#include "platform/host_backend.h"

namespace tb {
namespace {

constexpr uint8_t kEsc = 27;
// The virtual time one poll of the keyboard takes during a pause.
constexpr uint32_t kPollStepMs = 10;

// One step of the keyboard script. `kind` says which of the other fields counts: `key`, `pauseMs`
// or `flags`.
struct QueuedEvent {
  enum class Kind { kKey, kPause, kLockFlags };
  Kind kind = Kind::kKey;
  uint8_t key = 0;
  uint32_t pauseMs = 0;
  LockFlags flags;
};

// Kept outside the back end object, so that what a test looks at outlives a stop.
struct TestState {
  std::deque<QueuedEvent> queue;
  LockFlags lockFlags;
  int adapterKind = 2;
  bool cellsShown = true;
  std::vector<RecordedTone> tones;
  std::string consoleOutput;
  DateTime start;
};

TestState& State() {
  static TestState state;
  return state;
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
int64_t DayNumber(int year, int month, int day) {
  // The year is taken to begin in March, so that a leap day falls at its end; January and February
  // belong to the year before.
  if (month <= 2) --year;
  // Whole 400-year cycles of 146097 days, rounded down for negative years too, so that `yearOfEra`
  // stays in 0..399.
  const int64_t era = year >= 0 ? year / 400 : (year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With months counted from March as 0, (153 * m + 2) / 5 is the number of days before month m: 0
  // for March, 31 for April, 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

int64_t Milliseconds(const DateTime& t) {
  const int64_t day = DayNumber(t.year, t.month, t.day);
  return ((day * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000 + t.hundredths * 10;
}

class TestBackend : public HostBackend {
 public:
  int AdapterKind() const override { return State().adapterKind; }
  bool ShowsCellsNow() override { return State().cellsShown; }

  bool KeyWaiting() override {
    TestState& s = State();
    // An empty queue counts as a waiting key, since ReadKeyByte then gives Esc; a loop that waits
    // for a key therefore ends.
    if (s.queue.empty()) return true;
    QueuedEvent& next = s.queue.front();
    switch (next.kind) {
      case QueuedEvent::Kind::kKey:
        return true;
      case QueuedEvent::Kind::kLockFlags:
        // The change uses up this poll, and the event behind it is seen by the next one.
        s.lockFlags = next.flags;
        s.queue.pop_front();
        return false;
      case QueuedEvent::Kind::kPause: {
        // The last step is cut to what is left: a pause of 25 ms takes polls of 10, 10 and 5.
        const uint32_t step = std::min(next.pauseMs, kPollStepMs);
        next.pauseMs -= step;
        // After the pop `next` refers to a destroyed event, so the delay below uses the copy in
        // `step`.
        if (next.pauseMs == 0) s.queue.pop_front();
        Delay(step);
        return false;
      }
    }
    return false;
  }

  uint8_t ReadKeyByte() override {
    TestState& s = State();
    while (!s.queue.empty()) {
      // A copy, because the event is popped before it is used.
      const QueuedEvent next = s.queue.front();
      s.queue.pop_front();
      switch (next.kind) {
        case QueuedEvent::Kind::kKey:
          return next.key;
        case QueuedEvent::Kind::kLockFlags:
          s.lockFlags = next.flags;
          break;
        case QueuedEvent::Kind::kPause:
          // Only what earlier polls left of the pause passes here.
          Delay(next.pauseMs);
          break;
      }
    }
    return kEsc;
  }

  LockFlags ReadLockFlags() override { return State().lockFlags; }

  void Tone(uint32_t frequencyHz, uint32_t durationMs) override {
    // Recorded before the delay, so that `atMs` is the start of the tone and not its end.
    State().tones.push_back(RecordedTone{frequencyHz, durationMs, VirtualElapsedMs()});
    Delay(durationMs);
  }

  void ConsoleOutput(std::string_view utf8) override { State().consoleOutput += utf8; }

  bool StaysAfterStop() const override { return true; }
};

}  // namespace

void StartTestPlatform(const DateTime& start) {
  // The old back end is stopped while its state and clock are still in place; the new one goes in
  // last, when everything it works on has been reset.
  StopPlatform();
  State() = TestState{};
  State().start = start;
  UseVirtualClock(start);
  ResetScreenState();
  ResetConsoleState();
  InstallBackend(std::make_unique<TestBackend>());
}

void PushKeys(std::string_view bytes) {
  for (char c : bytes) {
    QueuedEvent event;
    event.key = static_cast<uint8_t>(c);
    State().queue.push_back(event);
  }
}

void PushExtendedKey(uint8_t scanCode) {
  // The first byte is 0, so the view below needs its length given; taken as a C string it would be
  // empty.
  const char bytes[2] = {0, static_cast<char>(scanCode)};
  PushKeys(std::string_view(bytes, 2));
}

void PushKeyPause(uint32_t milliseconds) {
  // A pause of 0 in the queue would still cost one poll that reports no key.
  if (milliseconds == 0) return;
  QueuedEvent event;
  event.kind = QueuedEvent::Kind::kPause;
  event.pauseMs = milliseconds;
  State().queue.push_back(event);
}

void PushLockFlagsChange(const LockFlags& flags) {
  QueuedEvent event;
  event.kind = QueuedEvent::Kind::kLockFlags;
  event.flags = flags;
  State().queue.push_back(event);
}

void SetTestLockFlags(const LockFlags& flags) { State().lockFlags = flags; }

size_t PendingTestKeys() {
  const auto& queue = State().queue;
  // Pauses and lock changes are left out; an extended key counts as two.
  return static_cast<size_t>(std::count_if(queue.begin(), queue.end(), [](const QueuedEvent& e) {
    return e.kind == QueuedEvent::Kind::kKey;
  }));
}

void SetTestAdapterKind(int kind) { State().adapterKind = kind; }

void SetTestCellsShown(bool shown) { State().cellsShown = shown; }

std::string ScreenRow(int row) {
  std::string text;
  for (int column = 0; column < kScreenColumns; ++column) {
    text += static_cast<char>(ReadCell(column, row).character);
  }
  return text;
}

std::string ScreenText() {
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    // The separator stands between rows only, so 25 rows of 80 give 2024 characters.
    if (row > 0) text += '\n';
    text += ScreenRow(row);
  }
  return text;
}

const std::vector<RecordedTone>& RecordedTones() { return State().tones; }

uint64_t VirtualElapsedMs() {
  // DateTime holds hundredths of a second, so the result moves in steps of 10 ms.
  const int64_t elapsed = Milliseconds(Now()) - Milliseconds(State().start);
  // A clock set back before the start gives 0 rather than a huge unsigned number.
  return elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0;
}

const std::string& CapturedConsoleOutput() { return State().consoleOutput; }

}  // namespace tb
