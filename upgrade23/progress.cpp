// The record progress line and the yes/no question of the converters.
#include <charconv>
#include <string>

#include "tui/keys.h"
#include "tui/message_area.h"
#include "upgrade23/run_state.h"

namespace tb {

namespace {

// `value` right-aligned in 5 characters, appended.
void AppendRightAligned(std::string& text, int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<size_t>(end - digits);
  if (length < 5) text.append(5 - length, ' ');
  text.append(digits, length);
}

}  // namespace

// Called for every record of every file: it builds the line in place, without a new string.
void ShowRecordProgress(int32_t current, int32_t last) {
  MessageAreaState& area = MessageArea();
  std::string& line = area.MessageText2;
  line.clear();
  line += area.NormalEsc;
  line += "Processing record ";
  line += area.HighEsc;
  AppendRightAligned(line, current);
  line += area.NormalEsc;
  line += " of ";
  line += area.HighEsc;
  AppendRightAligned(line, last);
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
