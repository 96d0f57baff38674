#include "tui/number_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "tui/calculator.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/numbers.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr uint8_t kKeyCtrlP = 16;
constexpr size_t kMaxEntryLength = 13;
constexpr int kMaxEntryDigits = 15;  // below 2^53: exact in a double

bool IsDigitKey(uint8_t key) { return key >= '0' && key <= '9'; }
bool IsDeleteKey(uint8_t key) { return key == kKeyBackspace || key == kKeyDel; }

void RefusedKey() { Beep(100, 100); }

// One call of EnterNumber.
struct Entry {
  bool amountMode = true;
  int width = 13;
  int decimals = 2;
  int x = 1;  // window coordinates of the field's first cell
  int y = 1;
  std::string text;  // what has been typed, at most 13 characters
  Real6 working;
};

// The entry text a value gives when editing starts from it: its plain digits, no leading blanks.
std::string TextOf(const Entry& e, const Real6& value) {
  std::string text = FormatAmount(value, false, e.width, e.decimals);
  text.erase(0, text.find_first_not_of(' '));
  return text.substr(0, kMaxEntryLength);
}

// The field shows only the decimals typed so far: the formatted value moves right by the places
// of the decimals not typed (and of the point, when none is).
std::string ShownAsTyped(const Entry& e, std::string field) {
  const size_t point = e.text.find('.');
  const int typedDecimals =
      point == std::string::npos ? -1 : static_cast<int>(e.text.size() - point - 1);
  field.insert(0, std::max(0, 2 - typedDecimals), ' ');
  field.resize(kMaxEntryLength);
  return field;
}

// The field in FrameAttr and the tape-printing indicator; the cursor on the field's last cell.
void ShowEntryLine(const Entry& e, bool asTyped) {
  const MessageAreaState& m = MessageArea();
  std::string field = FormatAmount(e.working, true, e.width, e.decimals);
  if (asTyped && e.amountMode) field = ShownAsTyped(e, field);
  const std::string indicator =
      CalculatorUnit().CalcTapePrinting ? m.HighEsc + "Pr" : m.NormalEsc + "  ";
  GotoWindowXY(e.x, e.y);
  WriteText(std::string{'\0', static_cast<char>(m.FrameAttr)} + field + indicator);
  GotoWindowXY(e.x + e.width - 1, e.y);
}

bool AcceptedAsFirstKey(const Entry& e, uint8_t key) {
  return IsDigitKey(key) || IsDeleteKey(key) || key == 'R' || (e.amountMode && key == '.');
}

// A digit or point added to the entry text; false when it is refused.
bool Append(Entry& e, uint8_t key) {
  if (e.text.size() >= kMaxEntryLength) return false;
  const size_t point = e.text.find('.');
  if (key == '.') {
    if (!e.amountMode || point != std::string::npos) return false;
  } else if (point != std::string::npos && e.text.size() - point - 1 >= 2) {
    return false;
  }
  e.text += static_cast<char>(key);
  return true;
}

enum class Pass { kGoOn, kRefused, kEnds };

// One key of the entry loop.
Pass ActOnKey(Entry& e, uint8_t key) {
  CalculatorState& c = CalculatorUnit();
  if (key == 'R' && !c.CalcActive) {
    PickRegister(e.working);
    if (Keys().KeyIsDigit) e.text = TextOf(e, e.working);
    Beep(500, 50);
    return Pass::kGoOn;
  }
  if (IsDigitKey(key) || key == '.') return Append(e, key) ? Pass::kGoOn : Pass::kRefused;
  if (IsDeleteKey(key)) {
    // Nothing left to remove: the tone, and the field stays at 0.
    if (e.text.empty()) {
      RefusedKey();
    } else {
      e.text.pop_back();
    }
    return Pass::kGoOn;
  }
  if (key == kKeyCtrlP) {
    if (!c.CalcActive) return Pass::kRefused;
    TogglePrintTape();
    return Pass::kGoOn;
  }
  return Pass::kEnds;
}

// 10^n for n up to 15: every step exact, 5^15 having fewer than 40 bits.
Real6 ExactPowerOfTen(int n) {
  Real6 power = Real6::FromInt(1);
  for (int i = 0; i < n; ++i) power = power * Real6::FromInt(10);
  return power;
}

}  // namespace

std::optional<Real6> ReadEntryNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9' || digits == kMaxEntryDigits) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    ++digits;
    if (point) ++decimals;
  }
  if (digits == 0) return std::nullopt;
  // A whole number of up to 15 digits is exact in a double and rounded once here; with decimals,
  // an entry of 13 characters keeps the digits below 2^40, exact in a Real6, so that the one
  // rounding is the division's.
  Real6 value = Real6::FromDouble(static_cast<double>(mantissa));
  if (decimals > 0) value = value / ExactPowerOfTen(decimals);
  return negative ? -value : value;
}

void EnterNumber(Real6& value, bool amountMode) {
  Entry e;
  e.amountMode = amountMode;
  e.width = amountMode ? 13 : 5;
  e.decimals = amountMode ? 2 : 0;
  e.working = value;
  ReadCursor();
  e.x = Screen().WindowX;
  e.y = Screen().WindowY;
  for (;;) {
    ShowEntryLine(e, false);
    ReadKeyInLoop();
    if (Keys().LastKey != kKeyCtrlP) break;
    TogglePrintTape();
  }
  const uint8_t first = Keys().KeyUpper;
  if (!AcceptedAsFirstKey(e, first)) return;
  if (IsDeleteKey(first)) e.text = TextOf(e, value);
  for (bool firstPass = true;; firstPass = false) {
    if (!firstPass) ReadKeyInLoop();
    const Pass pass = ActOnKey(e, Keys().KeyUpper);
    if (pass == Pass::kRefused) {
      RefusedKey();
    } else {
      e.working = ReadEntryNumber(e.text).value_or(Real6{});
      ShowEntryLine(e, true);
    }
    if (pass == Pass::kEnds) break;
  }
  if (e.text.empty()) return;
  if (const std::optional<Real6> typed = ReadEntryNumber(e.text)) value = *typed;
}

}  // namespace tb
