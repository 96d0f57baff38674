#include "platform/console_journal.h"

#include <cstring>

#include "platform/host_backend.h"

namespace tb {
namespace {

// The journal keeps its operations in a ring of this many, each with a text of up to
// kSlotText bytes (a console line, a banner). Once the window scrolls as a whole, the oldest
// operation is long forgotten when its slot is wanted again; when it is not (a program that never
// scrolls its window), the journal is written out. A longer text is written as it comes.
constexpr size_t kOpSlots = 512;
constexpr size_t kSlotText = 100;

enum class OpKind : uint8_t { kText, kClearToEnd, kDeleteLine, kClearWindow, kProgress };

int Height(const ConsoleRect& w) { return w.bottom - w.top + 1; }
int Width(const ConsoleRect& w) { return w.right - w.left + 1; }

// What an operation does, but its text.
struct OpHead {
  OpKind kind = OpKind::kText;
  uint8_t attribute = 7;
  bool deleteTopFirst = false;  // kText: the window's top line is deleted before the text
  bool lineEnd = false;         // kText: kConsoleLineEnd follows the text
  int column = 0;
  int row = 0;
};

struct Op {
  OpHead head;
  uint32_t textLength = 0;
  uint64_t scrollsAfter = 0;  // Journal::scrolls once this operation was done
  char text[kSlotText] = {};
  std::string_view Text() const { return std::string_view(text, textLength); }
};

// Operation n of the journal (counted from when it was last written) is in slot n % kOpSlots.
struct Journal {
  ConsoleRect window;
  uint64_t height = static_cast<uint64_t>(Height(ConsoleRect{}));  // the window's
  Op ops[kOpSlots];
  uint64_t first = 0;    // the operations before it are forgotten
  uint64_t end = 0;      // the operation recorded next
  uint64_t scrolls = 0;  // whole-window scrolls done by the operations so far
  bool writing = false;  // the journal's cells are being written
};

Journal journal;

Op& Slot(uint64_t n) { return journal.ops[n % kOpSlots]; }

void Replay(const OpHead& op, std::string_view text) {
  const ConsoleRect& w = journal.window;
  const Cell blank{' ', op.attribute};
  switch (op.kind) {
    case OpKind::kText: {
      auto scroll = [&] { FirmwareScrollUp(w.left, w.top, w.right, w.bottom, 1, op.attribute); };
      if (op.deleteTopFirst) scroll();
      int column = op.column, row = op.row;
      auto walk = [&](std::string_view part) {
        WalkConsoleText(
            w, part, column, row,
            [&](std::string_view run, int at, int on) {
              WriteCharacters(at, on, run.data(), static_cast<int>(run.size()), op.attribute);
            },
            [](char) {}, scroll);
      };
      walk(text);
      if (op.lineEnd) walk(kConsoleLineEnd);
      break;
    }
    case OpKind::kClearToEnd:
      FillCells(op.column, op.row, w.right - op.column + 1, blank);
      break;
    case OpKind::kDeleteLine:
      FirmwareScrollUp(w.left, op.row, w.right, w.bottom, 1, op.attribute);
      break;
    case OpKind::kClearWindow:
      FirmwareScrollUp(w.left, w.top, w.right, w.bottom, 0, op.attribute);
      break;
    case OpKind::kProgress: {
      const int length = static_cast<int>(text.size());
      WriteCharacters(w.left, op.row, text.data(), length, op.attribute);
      FillCells(w.left + length, op.row, Width(w) - length, blank);
      break;
    }
  }
}

// Whether the window has scrolled its height since operation `n`: nothing it did is left.
bool Forgotten(uint64_t n) { return journal.scrolls - Slot(n).scrollsAfter >= journal.height; }

// Writes the cells of every operation not forgotten and empties the journal.
void WriteJournal() {
  if (journal.writing) return;  // its own cell writes ask for it again
  journal.writing = true;
  while (journal.first != journal.end && Forgotten(journal.first)) ++journal.first;
  for (uint64_t n = journal.first; n < journal.end; ++n) Replay(Slot(n).head, Slot(n).Text());
  journal.first = journal.end = 0;
  journal.writing = false;
}

// An operation whose text does not fit a slot: the journal is written, then the operation.
void WriteAtOnce(const OpHead& op, std::string_view text) {
  WriteJournal();
  journal.writing = true;
  Replay(op, text);
  journal.writing = false;
}

void Record(const OpHead& head, std::string_view text, uint32_t cells) {
  if (text.size() > kSlotText) {
    WriteAtOnce(head, text);
    return;
  }
  if (journal.end - journal.first == kOpSlots) {
    // The oldest slot is wanted again.
    if (Forgotten(journal.first)) {
      ++journal.first;
    } else {
      WriteJournal();
    }
  }
  Op& op = Slot(journal.end++);
  op.head = head;
  op.textLength = static_cast<uint32_t>(text.size());
  op.scrollsAfter = journal.scrolls;
  if (!text.empty()) std::memcpy(op.text, text.data(), text.size());
  DeferCellWrites(WriteJournal, cells);
}

}  // namespace

void JournalWindow(const ConsoleRect& window) {
  if (journal.window == window) return;
  WriteJournal();
  journal.window = window;
  journal.height = static_cast<uint64_t>(Height(window));
}

void WriteJournalCells() { WriteJournal(); }

void JournalText(int column, int row, uint8_t attribute, std::string_view text, bool lineEnd,
                 int scrolls) {
  journal.scrolls += static_cast<uint64_t>(scrolls);
  OpHead op{OpKind::kText, attribute};
  op.lineEnd = lineEnd;
  op.column = column;
  op.row = row;
  Record(op, text, static_cast<uint32_t>(text.size()));
}

void JournalScrollInLine(int row, uint8_t attribute, std::string_view text) {
  journal.scrolls += row == journal.window.bottom ? 2 : 1;
  OpHead op{OpKind::kText, attribute, true, true};
  op.column = journal.window.left;
  op.row = row;
  // The cells of the line deleted and of the text, as the two operations would count them.
  Record(op, text, static_cast<uint32_t>(Width(journal.window) + text.size()));
}

void JournalClearToEndOfLine(int column, int row, uint8_t attribute) {
  Record(OpHead{OpKind::kClearToEnd, attribute, false, false, column, row}, {},
         static_cast<uint32_t>(journal.window.right - column + 1));
}

void JournalDeleteLine(int row, uint8_t attribute) {
  if (row == journal.window.top) ++journal.scrolls;
  Record(OpHead{OpKind::kDeleteLine, attribute, false, false, 0, row}, {},
         static_cast<uint32_t>(Width(journal.window)));
}

void JournalClearWindow(uint8_t attribute) {
  journal.scrolls += static_cast<uint64_t>(Height(journal.window));
  Record(OpHead{OpKind::kClearWindow, attribute}, {},
         static_cast<uint32_t>(Width(journal.window) * Height(journal.window)));
}

void JournalProgress(int row, uint8_t attribute, std::string_view text) {
  if (journal.end != journal.first) {
    Op& last = Slot(journal.end - 1);
    if (last.head.kind == OpKind::kProgress && last.head.row == row &&
        last.head.attribute == attribute && text.size() <= kSlotText) {
      // The new counter takes its place.
      std::memcpy(last.text, text.data(), text.size());
      last.textLength = static_cast<uint32_t>(text.size());
      DeferCellWrites(WriteJournal, static_cast<uint32_t>(Width(journal.window)));
      return;
    }
  }
  Record(OpHead{OpKind::kProgress, attribute, false, false, 0, row}, text,
         static_cast<uint32_t>(Width(journal.window)));
}

}  // namespace tb
