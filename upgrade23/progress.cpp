// The record progress line and the yes/no question of the converters.
#include "upgrade23/progress.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/cell_memory.h"
#include "tui/keys.h"
#include "tui/message_area.h"

namespace tb {

namespace {

constexpr size_t kNumberWidth = 5;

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
  while (static_cast<size_t>(end - first) < kNumberWidth) *--first = ' ';
  return first;
}

// One number of the line: where it stands, its width and its value.
struct NumberField {
  size_t at = 0;
  size_t width = 0;
  int32_t value = 0;
};

// The line as ShowRecordProgress last put it into MessageText2. While MessageText2 still holds
// it and the colours are the same, only the numbers are written into it: not at all when one is
// unchanged, counted up in place when it is one more, and written over when it keeps its width.
struct ProgressLine {
  bool valid = false;
  std::string text;
  std::string normalEsc;
  std::string highEsc;
  NumberField current;
  NumberField last;
};

// Equal texts; the colour switches compared are two bytes, for which a call to compare costs
// more than the comparison.
bool Same(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 8) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// At namespace scope, so that the test made for every record needs no guard of a local static.
ProgressLine lastLine;

// The number `field` of `text` counted up by one in place; false when it is negative or would
// need another character.
bool CountUp(std::string& text, const NumberField& field) {
  if (field.value < 0) return false;
  for (size_t i = field.at + field.width; i-- > field.at;) {
    if (text[i] == '9') continue;
    if (text[i] != ' ' && (text[i] < '0' || text[i] > '8')) return false;
    text[i] = text[i] == ' ' ? '1' : static_cast<char>(text[i] + 1);
    for (size_t j = i + 1; j < field.at + field.width; ++j) text[j] = '0';
    return true;
  }
  return false;
}

// The number `field` of `text` changed to `value` in place; false when the width would change.
bool SetNumber(std::string& text, NumberField& field, int32_t value) {
  if (value == field.value) return true;
  const bool next = field.value < INT32_MAX && value == field.value + 1;
  if (!next || !CountUp(text, field)) {
    char digits[16];
    char* const end = digits + sizeof digits;
    const char* const first = RightAligned(value, end);
    if (static_cast<size_t>(end - first) != field.width) return false;
    std::memcpy(text.data() + field.at, first, field.width);
  }
  field.value = value;
  return true;
}

void AppendNumber(std::string& text, NumberField& field, int32_t value) {
  char digits[16];
  char* const end = digits + sizeof digits;
  const char* const first = RightAligned(value, end);
  field = NumberField{text.size(), static_cast<size_t>(end - first), value};
  text.append(first, field.width);
}

void BuildLine(const MessageAreaState& area, int32_t current, int32_t last, ProgressLine& line,
               std::string& text) {
  text = area.NormalEsc;
  text += "Processing record ";
  text += area.HighEsc;
  AppendNumber(text, line.current, current);
  text += area.NormalEsc;
  text += " of ";
  text += area.HighEsc;
  AppendNumber(text, line.last, last);
  line.text = text;
  line.normalEsc = area.NormalEsc;
  line.highEsc = area.HighEsc;
  line.valid = true;
}

// Out of line, so that ShowRecordProgress, when it draws nothing, sets up nothing either.
[[gnu::noinline]] void DrawRecordProgress(int32_t current, int32_t last, ProgressLine& line) {
  MessageAreaState& area = MessageArea();
  std::string& text = area.MessageText2;
  if (line.valid && Same(text, line.text) && Same(area.NormalEsc, line.normalEsc) &&
      Same(area.HighEsc, line.highEsc) && SetNumber(text, line.current, current) &&
      SetNumber(text, line.last, last)) {
    char* const to = line.text.data();
    const char* const from = text.data();
    for (const NumberField* field : {&line.current, &line.last}) {
      const size_t end = field->at + field->width;
      for (size_t i = field->at; i < end; ++i) to[i] = from[i];
    }
  } else {
    BuildLine(area, current, last, line, text);
  }
  ShowMessage(area.MessageText1, area.MessageText2);
}

}  // namespace

// Called for every record of every file. The first count of a file (a new last record number)
// and its last are always drawn; one between them only when something shows the cells now (a
// terminal at its frame rate, which is then shown it at once). One left out changes nothing:
// the next one drawn brings MessageText2 and the message area to what drawing each would have
// left.
void ShowRecordProgress(int32_t current, int32_t last) {
  ProgressLine& line = lastLine;
  const bool between = line.valid && last == line.last.value && current != last;
  if (between && !CellsShownNow()) return;
  DrawRecordProgress(current, last, line);
  if (between) PresentScreen();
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
