// The record progress line and the yes/no question of the converters.
#include <string>

#include "tui/keys.h"
#include "tui/message_area.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

constexpr int kNumberWidth = 5;

// `value` in decimal, right-aligned in 5 characters (a longer number takes the room it needs),
// written backwards to end at `end`; returns its first character.
char* RightAligned(int32_t value, char* end) {
  const bool negative = value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char* first = end;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  while (end - first < kNumberWidth) *--first = ' ';
  return first;
}

// The fixed parts of the line in the message colours, made again when the colours change.
struct ProgressPieces {
  std::string normalEsc;
  std::string highEsc;
  std::string head;    // NormalEsc "Processing record " HighEsc
  std::string middle;  // NormalEsc " of " HighEsc
};

const ProgressPieces& PiecesFor(const MessageAreaState& area) {
  static ProgressPieces pieces;
  if (pieces.head.empty() || pieces.normalEsc != area.NormalEsc || pieces.highEsc != area.HighEsc) {
    pieces.normalEsc = area.NormalEsc;
    pieces.highEsc = area.HighEsc;
    pieces.head = area.NormalEsc + "Processing record " + area.HighEsc;
    pieces.middle = area.NormalEsc + " of " + area.HighEsc;
  }
  return pieces;
}

}  // namespace

// Called for every record of every file: the line is put together in place from its fixed parts
// and the two numbers, without a new string.
void ShowRecordProgress(int32_t current, int32_t last) {
  MessageAreaState& area = MessageArea();
  const ProgressPieces& pieces = PiecesFor(area);
  char currentDigits[16];
  char lastDigits[16];
  char* const currentEnd = currentDigits + sizeof currentDigits;
  char* const lastEnd = lastDigits + sizeof lastDigits;
  const char* const currentText = RightAligned(current, currentEnd);
  const char* const lastText = RightAligned(last, lastEnd);
  std::string& line = area.MessageText2;
  line.assign(pieces.head);
  line.append(currentText, static_cast<size_t>(currentEnd - currentText));
  line.append(pieces.middle);
  line.append(lastText, static_cast<size_t>(lastEnd - lastText));
  ShowMessage(area.MessageText1, area.MessageText2);
}

bool ConfirmYes() {
  for (;;) {
    GetKey();
    const uint8_t key = Keys().KeyUpper;
    if (key == 'Y') return true;
    if (key == 'N' || key == kKeyEsc) return false;
  }
}

}  // namespace tb
