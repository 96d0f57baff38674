#include "tui/field_editor.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "data/real6.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/number_entry.h"
#include "tui/numbers.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr uint32_t kLowTone = 250;   // refused key
constexpr uint32_t kEdgeTone = 500;  // right edge of the field

// One call of EditField. Positions are 1-based, as the cursor moves over the field.
struct Field {
  std::string text;   // always `width` characters
  std::string typed;  // the same edits with the keys as pressed (mode 3 upper-cases `text` only)
  int width = 0;
  int x = 0;  // window coordinates of the first cell
  int y = 0;
  int pos = 1;
  bool insertMode = false;
  bool redraw = false;
  bool done = false;

  char At(int position) const { return text[position - 1]; }
};

void RefusedKey() { Beep(kLowTone, 100); }

void Draw(const Field& f) {
  SetCursorShape(0);
  GotoWindowXY(f.x, f.y);
  WriteText(std::string{'\0', static_cast<char>(MessageArea().FrameAttr)} + f.text);
  SetCursorShape(f.insertMode ? 2 : 1);
}

// The cursor after the last non-blank character (on the last cell of a full field), overwrite.
void MoveToEnd(Field& f) {
  f.pos = f.width;
  while (f.pos > 0 && f.At(f.pos) == ' ') --f.pos;
  if (f.pos < f.width) ++f.pos;
  f.insertMode = false;
  SetCursorShape(1);
}

void MoveRight(Field& f) {
  if (f.pos == f.width) {
    Beep(kEdgeTone, 10);
  } else {
    ++f.pos;
  }
}

void MoveLeft(Field& f) {
  if (f.pos == 1) {
    RefusedKey();
  } else {
    --f.pos;
  }
}

void WordRight(Field& f) {
  while (f.pos < f.width && f.At(f.pos) != ' ') ++f.pos;
  while (f.pos < f.width && f.At(f.pos) == ' ') ++f.pos;
}

// Onto the first character of the word left of the cursor.
void WordLeft(Field& f) {
  if (f.pos > 1 && f.At(f.pos - 1) == ' ') {
    while (f.pos > 2 && f.At(f.pos - 1) == ' ') --f.pos;
  }
  while (f.pos > 2 && f.At(f.pos - 1) != ' ') --f.pos;
  if (f.pos == 2 && f.At(1) != ' ') f.pos = 1;
}

// Removes the character at `position`; a blank comes in at the end.
void DeleteAt(Field& f, int position) {
  for (std::string* s : {&f.text, &f.typed}) {
    s->erase(position - 1, 1);
    *s += ' ';
  }
  f.redraw = true;
}

void BlankToEnd(Field& f) {
  for (std::string* s : {&f.text, &f.typed}) {
    s->replace(f.pos - 1, std::string::npos, f.width - f.pos + 1, ' ');
  }
  f.redraw = true;
}

void PutAtCursor(Field& f, std::string& s, char c) {
  if (f.insertMode) {
    s.insert(s.begin() + (f.pos - 1), c);
    s.pop_back();
  } else {
    s[f.pos - 1] = c;
  }
}

void TypeKey(Field& f, int mode) {
  KeyState& k = Keys();
  if (k.LastKey < 32 || k.LastKey > 126) {
    RefusedKey();
    return;
  }
  PutAtCursor(f, f.typed, static_cast<char>(k.LastKey));
  if (mode == kUpperCase) k.LastKey = k.KeyUpper;
  PutAtCursor(f, f.text, static_cast<char>(k.LastKey));
  MoveRight(f);
  f.redraw = true;
}

void Accept(Field& f, std::string& text, std::string& typed) {
  f.done = true;
  text = f.text;
  typed = f.typed;
  f.redraw = true;
}

void ActOnKey(Field& f, std::string& text, std::string& typed, int mode) {
  switch (Keys().LastKey) {
    case kKeyEnter:
      Accept(f, text, typed);
      break;
    case kKeyEsc:
      f.done = true;
      f.redraw = true;
      break;
    case kKeyBackspace:
      if (f.pos == 1) {
        RefusedKey();
      } else {
        DeleteAt(f, f.pos - 1);
        --f.pos;
      }
      break;
    case kKeyLeft:
      MoveLeft(f);
      break;
    case kKeyRight:
      MoveRight(f);
      break;
    case kKeyHome:
      f.pos = 1;
      break;
    case kKeyEnd:
      MoveToEnd(f);
      break;
    case kKeyIns:
      f.insertMode = !f.insertMode;
      SetCursorShape(f.insertMode ? 2 : 1);
      break;
    case kKeyDel:
      DeleteAt(f, f.pos);
      break;
    case kKeyCtrlEnd:
      BlankToEnd(f);
      break;
    case kKeyCtrlRight:
      WordRight(f);
      break;
    case kKeyCtrlLeft:
      WordLeft(f);
      break;
    default:
      TypeKey(f, mode);
      break;
  }
}

bool IsExitKey(uint8_t key) {
  return FieldEditor().ExitKeys.find(static_cast<char>(key)) != std::string::npos;
}

// The visible length of a text with colour switches.
int VisibleLength(std::string_view text) {
  int length = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\0') {
      ++i;
    } else {
      ++length;
    }
  }
  return length;
}

// The entered number as a whole number: its text in 7 characters (cut there when longer), without
// blanks and points, read as a 32-bit number; 0 when that fails.
int32_t WholeNumberOf(const Real6& number) {
  std::string text = FormatAmount(number, false, 15, 0);
  text.erase(0, text.find_first_not_of(' '));
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  text.resize(7);
  std::string digits;
  for (char c : text) {
    if (c != ' ' && c != '.') digits += c;
  }
  if (digits.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(digits.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return 0;
  return static_cast<int32_t>(parsed);
}

}  // namespace

FieldEditorState& FieldEditor() {
  static FieldEditorState state;
  return state;
}

void InitFieldEditor() {
  FieldEditor() = FieldEditorState{};
  FieldEditor().ExitKeys = {static_cast<char>(kKeyUp), static_cast<char>(kKeyDown)};
}

void EditField(std::string& text, int mode) {
  std::string typed = text;
  EditField(text, typed, mode);
}

void EditField(std::string& text, std::string& typed, int mode) {
  if (text.empty()) return;
  Field f;
  f.text = text.substr(0, kMaxFieldWidth);
  f.width = static_cast<int>(f.text.size());
  f.typed = typed;
  f.typed.resize(f.text.size(), ' ');
  ReadCursor();
  f.x = Screen().WindowX;
  f.y = Screen().WindowY;
  MoveToEnd(f);
  Draw(f);
  while (!f.done) {
    if (f.redraw) {
      Draw(f);
      f.redraw = false;
    }
    GotoWindowXY(f.x + f.pos - 1, f.y);
    ReadKeyInLoop();
    if (IsExitKey(Keys().LastKey)) {
      Accept(f, text, typed);
    } else {
      ActOnKey(f, text, typed, mode);
    }
  }
  if (f.redraw) Draw(f);
  SetCursorShape(1);
  GotoWindowXY(f.x, f.y);
}

void EnterInteger(int16_t& value, std::string_view line1, std::string_view line2) {
  PushWindow(kMessageWindow);
  ShowMessage(line1, line2);
  GotoWindowXY(VisibleLength(line2) + 1, 2);
  Real6 number = Real6::FromInt(value);
  EnterNumber(number, false);
  if (Keys().LastKey != kKeyEsc) {
    value = static_cast<int16_t>(static_cast<uint16_t>(WholeNumberOf(number) & 0xFFFF));
  }
  PopWindow();
  ShowMessage("", "");
}

}  // namespace tb
