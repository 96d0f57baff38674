#include "platform/console_journal.h"

#include <cstring>
#include <vector>

#include "platform/append_buffer.h"
#include "platform/host_backend.h"

namespace tb {
namespace {

// A journal longer than this is written out, so that a program that never scrolls its window
// (a counter rewritten with carriage returns alone) does not make it grow without end.
constexpr size_t kMostOperationsKept = 4096;

// Operations recorded between two looks for ones to forget.
constexpr size_t kOperationsForgottenTogether = 8;

enum class OpKind : uint8_t { kText, kClearToEnd, kDeleteLine, kClearWindow, kProgress };

struct Op {
  OpKind kind = OpKind::kText;
  uint8_t attribute = 7;
  bool deleteTopFirst = false;  // kText: the window's top line is deleted before the text
  bool lineEnd = false;         // kText: kConsoleLineEnd follows the text
  int column = 0;
  int row = 0;
  size_t textAt = 0;  // in Journal::text
  size_t textLength = 0;
  uint64_t scrollsAfter = 0;  // Journal::scrolls once this operation was done
};

struct Journal {
  ConsoleRect window;
  std::vector<Op> ops;
  size_t first = 0;         // the operations before it are forgotten
  AppendBuffer text{4096};  // the texts of the operations
  uint64_t scrolls = 0;     // whole-window scrolls done by the operations so far
  bool writing = false;     // WriteJournal is at work
};

Journal journal;

int Height(const ConsoleRect& w) { return w.bottom - w.top + 1; }
int Width(const ConsoleRect& w) { return w.right - w.left + 1; }

std::string_view TextOf(const Op& op) {
  return journal.text.View().substr(op.textAt, op.textLength);
}

void Replay(const Op& op) {
  const ConsoleRect& w = journal.window;
  const Cell blank{' ', op.attribute};
  switch (op.kind) {
    case OpKind::kText: {
      auto scroll = [&] { FirmwareScrollUp(w.left, w.top, w.right, w.bottom, 1, op.attribute); };
      if (op.deleteTopFirst) scroll();
      int column = op.column, row = op.row;
      auto walk = [&](std::string_view text) {
        WalkConsoleText(
            w, text, column, row,
            [&](std::string_view run, int at, int on) {
              WriteCharacters(at, on, run.data(), static_cast<int>(run.size()), op.attribute);
            },
            [](char) {}, scroll);
      };
      walk(TextOf(op));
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
      const int length = static_cast<int>(op.textLength);
      WriteCharacters(w.left, op.row, TextOf(op).data(), length, op.attribute);
      FillCells(w.left + length, op.row, Width(w) - length, blank);
      break;
    }
  }
}

// Writes the cells of every operation not forgotten and empties the journal.
void WriteJournal() {
  if (journal.writing) return;  // its own cell writes ask for it again
  journal.writing = true;
  for (size_t k = journal.first; k < journal.ops.size(); ++k) Replay(journal.ops[k]);
  journal.ops.clear();
  journal.first = 0;
  journal.text.Clear();
  journal.writing = false;
}

// Forgets the operations that the window has scrolled its height since, and compacts the
// journal now and then.
void Forget() {
  const uint64_t height = static_cast<uint64_t>(Height(journal.window));
  std::vector<Op>& ops = journal.ops;
  const Op* const begin = ops.data();
  const Op* const end = begin + ops.size();
  const Op* first = begin + journal.first;
  while (first != end && journal.scrolls - first->scrollsAfter >= height) ++first;
  journal.first = static_cast<size_t>(first - begin);
  if (journal.first < 1024 || journal.first * 2 < ops.size()) return;
  // The texts kept move to the front of the same memory, in order: no text moves up.
  size_t kept = 0;
  for (size_t k = journal.first; k < ops.size(); ++k) {
    if (ops[k].textLength > 0) {
      std::memmove(journal.text.data() + kept, journal.text.data() + ops[k].textAt,
                   ops[k].textLength);
    }
    ops[k].textAt = kept;
    kept += ops[k].textLength;
  }
  journal.text.Truncate(kept);
  ops.erase(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(journal.first));
  journal.first = 0;
}

void Record(const Op& done, std::string_view text, uint32_t cells) {
  Op& op = journal.ops.emplace_back(done);
  op.textAt = journal.text.size();
  op.textLength = text.size();
  op.scrollsAfter = journal.scrolls;
  journal.text.Append(text);
  // Forgetting is only a saving (an operation kept is written over later), so it is done for
  // every few operations, not for each.
  if (journal.ops.size() % kOperationsForgottenTogether == 0) Forget();
  DeferCellWrites(WriteJournal, cells);
  if (journal.ops.size() - journal.first > kMostOperationsKept) WriteJournal();
}

}  // namespace

void JournalWindow(const ConsoleRect& window) {
  if (journal.window == window) return;
  WriteJournal();
  journal.window = window;
}

void WriteJournalCells() { WriteJournal(); }

void JournalText(int column, int row, uint8_t attribute, std::string_view text, bool lineEnd,
                 int scrolls) {
  journal.scrolls += static_cast<uint64_t>(scrolls);
  Op op{OpKind::kText, attribute};
  op.lineEnd = lineEnd;
  op.column = column;
  op.row = row;
  Record(op, text, static_cast<uint32_t>(text.size()));
}

void JournalScrollInLine(int row, uint8_t attribute, std::string_view text) {
  journal.scrolls += row == journal.window.bottom ? 2 : 1;
  Op op{OpKind::kText, attribute, true, true};
  op.column = journal.window.left;
  op.row = row;
  // The cells of the line deleted and of the text, as the two operations would count them.
  Record(op, text, static_cast<uint32_t>(Width(journal.window) + text.size()));
}

void JournalClearToEndOfLine(int column, int row, uint8_t attribute) {
  Record(Op{OpKind::kClearToEnd, attribute, false, false, column, row}, {},
         static_cast<uint32_t>(journal.window.right - column + 1));
}

void JournalDeleteLine(int row, uint8_t attribute) {
  if (row == journal.window.top) ++journal.scrolls;
  Record(Op{OpKind::kDeleteLine, attribute, false, false, 0, row}, {},
         static_cast<uint32_t>(Width(journal.window)));
}

void JournalClearWindow(uint8_t attribute) {
  journal.scrolls += static_cast<uint64_t>(Height(journal.window));
  Record(Op{OpKind::kClearWindow, attribute}, {},
         static_cast<uint32_t>(Width(journal.window) * Height(journal.window)));
}

void JournalProgress(int row, uint8_t attribute, std::string_view text) {
  if (journal.ops.size() > journal.first) {
    Op& last = journal.ops.back();
    if (last.kind == OpKind::kProgress && last.row == row && last.attribute == attribute) {
      // Its text is the last in the journal: the new one takes its place.
      journal.text.Truncate(last.textAt);
      journal.text.Append(text);
      last.textLength = text.size();
      DeferCellWrites(WriteJournal, static_cast<uint32_t>(Width(journal.window)));
      return;
    }
  }
  Record(Op{OpKind::kProgress, attribute, false, false, 0, row}, text,
         static_cast<uint32_t>(Width(journal.window)));
}

}  // namespace tb
