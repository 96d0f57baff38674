#include "platform/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace tb {
namespace {

constexpr uint8_t kEsc = 27;
// A sequence longer than this is no key of any terminal: it is dropped as far as it has come,
// rather than waited for, so that the bytes kept back stay few.
constexpr size_t kLongestSequence = 64;

// The PC scan codes of one key in its plain, Shift, Ctrl and Alt forms; 0 where the PC keyboard
// has no form of its own (the plain code is used then).
struct ScanCodes {
  uint8_t plain, shift, ctrl, alt;
};

constexpr ScanCodes kUp = {72, 72, 141, 152};
constexpr ScanCodes kDown = {80, 80, 145, 160};
constexpr ScanCodes kRight = {77, 77, 116, 157};
constexpr ScanCodes kLeft = {75, 75, 115, 155};
constexpr ScanCodes kHome = {71, 71, 119, 151};
constexpr ScanCodes kEnd = {79, 79, 117, 159};
constexpr ScanCodes kPgUp = {73, 73, 132, 153};
constexpr ScanCodes kPgDn = {81, 81, 118, 161};
constexpr ScanCodes kIns = {82, 82, 146, 162};
constexpr ScanCodes kDel = {83, 83, 147, 163};
constexpr ScanCodes kShiftTab = {15, 15, 0, 0};
constexpr ScanCodes kF1 = {59, 84, 94, 104};
constexpr ScanCodes kF2 = {60, 85, 95, 105};
constexpr ScanCodes kF3 = {61, 86, 96, 106};
constexpr ScanCodes kF4 = {62, 87, 97, 107};
constexpr ScanCodes kF5 = {63, 88, 98, 108};
constexpr ScanCodes kF6 = {64, 89, 99, 109};
constexpr ScanCodes kF7 = {65, 90, 100, 110};
constexpr ScanCodes kF8 = {66, 91, 101, 111};
constexpr ScanCodes kF9 = {67, 92, 102, 112};
constexpr ScanCodes kF10 = {68, 93, 103, 113};
constexpr ScanCodes kF11 = {133, 135, 137, 139};
constexpr ScanCodes kF12 = {134, 136, 138, 140};

// Keys named by the final letter of CSI 1;m X or SS3 m X.
struct LetterKey {
  char final;
  ScanCodes codes;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', kUp},  {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome},
    {'F', kEnd}, {'P', kF1},   {'Q', kF2},    {'R', kF3},   {'S', kF4},
};

// Keys named by the number of CSI n;m ~ (and rxvt's CSI n ^, CSI n $, CSI n @).
struct NumberedKey {
  int number;
  ScanCodes codes;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, kHome}, {2, kIns}, {3, kDel}, {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
    {8, kEnd},  {11, kF1}, {12, kF2}, {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
    {18, kF7},  {19, kF8}, {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
};

// rxvt's lower-case arrows: CSI a..d with Shift, SS3 a..d with Ctrl.
constexpr LetterKey kRxvtArrows[] = {{'a', kUp}, {'b', kDown}, {'c', kRight}, {'d', kLeft}};

// The application keypad (SS3 final) sends the characters of its keys.
struct KeypadKey {
  char final;
  uint8_t character;
};
constexpr KeypadKey kKeypadKeys[] = {
    {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

// The PC's scan codes of Alt with a letter a..z, and with the digits 1..9, 0, '-' and '='.
constexpr std::array<uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

enum class Modifier { kNone, kShift, kCtrl, kAlt };

// The xterm modifier parameter is 1 + the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. The PC gives
// Alt precedence over Ctrl, and Ctrl over Shift.
Modifier ModifierOf(int parameter) {
  const int bits = parameter - 1;
  if (bits <= 0) return Modifier::kNone;
  if (bits & (2 | 8)) return Modifier::kAlt;
  if (bits & 4) return Modifier::kCtrl;
  if (bits & 1) return Modifier::kShift;
  return Modifier::kNone;
}

uint8_t ScanCodeFor(const ScanCodes& codes, Modifier modifier) {
  uint8_t code = 0;
  switch (modifier) {
    case Modifier::kNone:
      code = codes.plain;
      break;
    case Modifier::kShift:
      code = codes.shift;
      break;
    case Modifier::kCtrl:
      code = codes.ctrl;
      break;
    case Modifier::kAlt:
      code = codes.alt;
      break;
  }
  return code != 0 ? code : codes.plain;
}

KeyDecodeStep Character(uint8_t code, size_t consumed) {
  KeyDecodeStep step;
  step.kind = KeyDecodeStep::Kind::kKey;
  step.consumed = consumed;
  step.key[0] = code;
  step.keyLength = 1;
  return step;
}

KeyDecodeStep Extended(uint8_t scanCode, size_t consumed) {
  KeyDecodeStep step = Character(0, consumed);
  step.key[1] = scanCode;
  step.keyLength = 2;
  return step;
}

KeyDecodeStep Dropped(size_t consumed) {
  KeyDecodeStep step;
  step.kind = KeyDecodeStep::Kind::kDropped;
  step.consumed = consumed;
  return step;
}

KeyDecodeStep CutShort(std::string_view input, bool inputPaused) {
  return inputPaused ? Dropped(input.size()) : KeyDecodeStep{};
}

// The numbers of a parameter string of digits and ';' ("1;5" gives 1, 5; an empty field gives
// 0); nothing when it holds any other byte (private forms such as "<0;5;9" or "?1").
std::optional<std::vector<int>> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  if (parameters.empty()) return numbers;
  int value = 0;
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      if (value < 10000) value = value * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  numbers.push_back(value);
  return numbers;
}

template <typename Table>
const ScanCodes* FindLetter(const Table& table, char final) {
  for (const auto& entry : table) {
    if (entry.final == final) return &entry.codes;
  }
  return nullptr;
}

const ScanCodes* FindNumbered(int number) {
  for (const auto& entry : kNumberedKeys) {
    if (entry.number == number) return &entry.codes;
  }
  return nullptr;
}

// The key of a complete CSI sequence, or none.
std::optional<uint8_t> CsiScanCode(std::string_view parameters, char final) {
  const auto numbers = Numbers(parameters);
  if (!numbers) return std::nullopt;
  const std::vector<int>& n = *numbers;
  if (const ScanCodes* codes = FindLetter(kLetterKeys, final)) {
    if (n.empty() || (n.size() == 1 && n[0] == 1)) return codes->plain;
    if (n.size() == 2 && n[0] == 1) return ScanCodeFor(*codes, ModifierOf(n[1]));
    return std::nullopt;
  }
  if (final == 'Z' && n.empty()) return kShiftTab.plain;
  if (const ScanCodes* codes = FindLetter(kRxvtArrows, final)) {
    if (n.empty()) return ScanCodeFor(*codes, Modifier::kShift);
    return std::nullopt;
  }
  if (final != '~' && final != '^' && final != '$' && final != '@') return std::nullopt;
  if (n.empty() || n.size() > 2) return std::nullopt;
  const ScanCodes* codes = FindNumbered(n[0]);
  if (!codes) return std::nullopt;
  Modifier modifier = Modifier::kNone;
  if (final == '~' && n.size() == 2) modifier = ModifierOf(n[1]);
  if (final != '~' && n.size() == 2) return std::nullopt;
  if (final == '^' || final == '@') modifier = Modifier::kCtrl;
  if (final == '$') modifier = Modifier::kShift;
  return ScanCodeFor(*codes, modifier);
}

bool IsParameterByte(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(uint8_t b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
// rxvt ends its Shift forms with '$', which is an intermediate byte by the book.
bool IsFinalByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }

// `input` starts with Esc '['.
KeyDecodeStep DecodeCsi(std::string_view input, bool inputPaused) {
  if (input.size() > 2 && input[2] == '[') {  // the Linux console's F1..F5: Esc [ [ A..E
    if (input.size() < 4) return CutShort(input, inputPaused);
    const char c = input[3];
    constexpr ScanCodes kConsoleKeys[] = {kF1, kF2, kF3, kF4, kF5};
    if (c >= 'A' && c <= 'E') return Extended(kConsoleKeys[c - 'A'].plain, 4);
    return Dropped(IsFinalByte(static_cast<uint8_t>(c)) ? 4 : 3);
  }
  size_t i = 2;
  while (i < input.size() && IsParameterByte(static_cast<uint8_t>(input[i]))) ++i;
  const size_t parametersEnd = i;
  while (i < input.size() && IsIntermediateByte(static_cast<uint8_t>(input[i]))) ++i;
  if (i >= input.size()) {
    return i >= kLongestSequence ? Dropped(i) : CutShort(input, inputPaused);
  }
  const auto final = static_cast<uint8_t>(input[i]);
  if (!IsFinalByte(final)) return Dropped(i);  // the stray byte is decoded on its own
  if (i != parametersEnd || i >= kLongestSequence) return Dropped(i + 1);
  const auto code = CsiScanCode(input.substr(2, parametersEnd - 2), static_cast<char>(final));
  return code ? Extended(*code, i + 1) : Dropped(i + 1);
}

// `input` starts with Esc 'O'.
KeyDecodeStep DecodeSs3(std::string_view input, bool inputPaused) {
  if (input.size() == 2) {
    return inputPaused ? Extended(kAltLetters['o' - 'a'], 2) : KeyDecodeStep{};
  }
  size_t i = 2;
  int modifier = 0;
  while (i < input.size() && input[i] >= '0' && input[i] <= '9' && i < 4) {
    modifier = modifier * 10 + (input[i] - '0');
    ++i;
  }
  if (i >= input.size()) return CutShort(input, inputPaused);
  const char final = input[i];
  if (!IsFinalByte(static_cast<uint8_t>(final))) return Dropped(i);
  if (const ScanCodes* codes = FindLetter(kLetterKeys, final)) {
    return Extended(ScanCodeFor(*codes, ModifierOf(modifier)), i + 1);
  }
  if (i == 2) {
    if (const ScanCodes* codes = FindLetter(kRxvtArrows, final)) {
      return Extended(ScanCodeFor(*codes, Modifier::kCtrl), 3);
    }
    for (const auto& key : kKeypadKeys) {
      if (key.final == final) return Character(key.character, 3);
    }
  }
  return Dropped(i + 1);
}

std::optional<uint8_t> AltScanCode(uint8_t c) {
  if (c >= 'a' && c <= 'z') return kAltLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kAltLetters[c - 'A'];
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  if (c == 8 || c == 127) return 14;  // Alt+Backspace
  return std::nullopt;
}

// `input` starts with Esc.
KeyDecodeStep DecodeEscape(std::string_view input, bool inputPaused) {
  if (input.size() == 1) return inputPaused ? Character(kEsc, 1) : KeyDecodeStep{};
  const auto next = static_cast<uint8_t>(input[1]);
  if (next == '[') return DecodeCsi(input, inputPaused);
  if (next == 'O') return DecodeSs3(input, inputPaused);
  if (const auto alt = AltScanCode(next)) return Extended(*alt, 2);
  if (next >= 0x20 && next < 0x7F) return Dropped(2);  // Alt with a key the PC gives nothing for
  return Character(kEsc, 1);                           // Esc, then a key of its own
}

KeyDecodeStep DecodeNonAscii(std::string_view input, bool inputPaused) {
  const Utf8Char ch = DecodeUtf8Char(input);
  switch (ch.status) {
    case Utf8Char::Status::kIncomplete:
      if (!inputPaused) return KeyDecodeStep{};
      [[fallthrough]];
    case Utf8Char::Status::kInvalid:
      return Character(static_cast<uint8_t>(input[0]), 1);
    case Utf8Char::Status::kOk:
      break;
  }
  const int byte = CodePointToCp437(ch.codePoint);
  if (byte < 0) return Dropped(ch.length);
  return Character(static_cast<uint8_t>(byte), ch.length);
}

}  // namespace

KeyDecodeStep DecodeKeyInput(std::string_view input, bool inputPaused, bool afterCarriageReturn) {
  const auto first = static_cast<uint8_t>(input[0]);
  switch (first) {
    case kEsc:
      return DecodeEscape(input, inputPaused);
    case 0:
      return Extended(3, 1);
    case 8:
    case 127:
      return Character(8, 1);
    case '\n':
      return afterCarriageReturn ? Dropped(1) : Character(13, 1);
    default:
      break;
  }
  if (first >= 0x80) return DecodeNonAscii(input, inputPaused);
  return Character(first, 1);
}

}  // namespace tb
