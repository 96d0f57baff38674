/*
 * Feeds byte strings to the key decoder and checks the key bytes that come out. The tables run
 * through a helper that plays a reader whose input has already paused: it decodes step by step,
 * carries the carriage-return state and cuts off what was consumed, so a wrong count shows up as
 * wrong keys. Waiting for more bytes cannot be seen that way, so a separate test calls the decoder
 * directly with the pause off.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tb {
namespace {

// The zero byte is made by count, since a string built from the literal "\0" would be empty.
std::string Ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// Decodes a whole byte string that arrives at once and is followed by a pause: the key bytes.
std::string DecodeKeyBytes(std::string_view input) {
  std::string keys;
  bool afterCr = false;
  // With the pause on, the decoder never asks for more, a step that would consume nothing and keep
  // this loop going for ever.
  while (!input.empty()) {
    const KeyDecodeStep step = DecodeKeyInput(input, true, afterCr);
    // Must look at the first byte before it is cut off below. The flag lasts one step: in CR LF LF
    // only the first LF is dropped.
    afterCr = step.kind == KeyDecodeStep::Kind::kKey && input[0] == '\r';
    keys.append(reinterpret_cast<const char*>(step.key), step.keyLength);
    input.remove_prefix(step.consumed);
  }
  return keys;
}

// Strings, not char pointers, because extended keys and the Ctrl+Space input hold zero bytes.
struct Case {
  const char* name;
  std::string input;
  std::string keys;
};

// In 1;6 the modifier bits are 6 - 1 = 5, Shift and Ctrl; Ctrl wins, so Left gives 115. Alt+1
// needs two literals because \x1b1 would read as one longer hex escape.
TEST(KeyDecoder, TerminalSequencesGivePcScanCodes) {
  const Case cases[] = {
      {"Up", "\x1b[A", Ext(72)},
      {"Down app mode", "\x1bOB", Ext(80)},
      {"Right", "\x1b[C", Ext(77)},
      {"Left", "\x1b[D", Ext(75)},
      {"Home CSI H", "\x1b[H", Ext(71)},
      {"Home CSI 1~", "\x1b[1~", Ext(71)},
      {"Home rxvt 7~", "\x1b[7~", Ext(71)},
      {"End SS3 F", "\x1bOF", Ext(79)},
      {"End CSI 4~", "\x1b[4~", Ext(79)},
      {"Ins", "\x1b[2~", Ext(82)},
      {"Del", "\x1b[3~", Ext(83)},
      {"PgUp", "\x1b[5~", Ext(73)},
      {"PgDn", "\x1b[6~", Ext(81)},
      {"F1 SS3", "\x1bOP", Ext(59)},
      {"F1 CSI 11~", "\x1b[11~", Ext(59)},
      {"F1 Linux console", "\x1b[[A", Ext(59)},
      {"F4", "\x1bOS", Ext(62)},
      {"F5", "\x1b[15~", Ext(63)},
      {"F6", "\x1b[17~", Ext(64)},
      {"F9", "\x1b[20~", Ext(67)},
      {"F10", "\x1b[21~", Ext(68)},
      {"F11", "\x1b[23~", Ext(133)},
      {"F12", "\x1b[24~", Ext(134)},
      {"Shift+F1", "\x1b[1;2P", Ext(84)},
      {"Shift+F1 old SS3", "\x1bO2P", Ext(84)},
      {"Shift+F10", "\x1b[21;2~", Ext(93)},
      {"Ctrl+F1", "\x1b[1;5P", Ext(94)},
      {"Alt+F2", "\x1b[1;3Q", Ext(105)},
      {"Shift+F12", "\x1b[24;2~", Ext(136)},
      {"Ctrl+Left", "\x1b[1;5D", Ext(115)},
      {"Ctrl+Right", "\x1b[1;5C", Ext(116)},
      {"Ctrl+End", "\x1b[1;5F", Ext(117)},
      {"Ctrl+PgDn", "\x1b[6;5~", Ext(118)},
      {"Ctrl+Home", "\x1b[1;5H", Ext(119)},
      {"Ctrl+PgUp", "\x1b[5;5~", Ext(132)},
      {"Ctrl+Shift+Left is Ctrl+Left", "\x1b[1;6D", Ext(115)},
      {"Shift+Up is Up", "\x1b[1;2A", Ext(72)},
      {"Alt+Up", "\x1b[1;3A", Ext(152)},
      {"rxvt Ctrl+Left", "\x1bOd", Ext(115)},
      {"rxvt Shift+Up", "\x1b[a", Ext(72)},
      {"rxvt Ctrl+PgUp", "\x1b[5^", Ext(132)},
      {"rxvt Shift+F1", "\x1b[11$", Ext(84)},
      {"Shift+Tab", "\x1b[Z", Ext(15)},
      {"Alt+X", "\x1bx", Ext(45)},
      {"Alt+1",
       "\x1b"
       "1",
       Ext(120)},
      {"keypad Enter", "\x1bOM", "\r"},
      {"keypad 7", "\x1bOw", "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeyBytes(c.input), c.keys) << c.name;
}

TEST(KeyDecoder, PlainBytesAndTheirTranslations) {
  // Esc before a control byte consumes only itself, so Esc CR gives Esc, then Enter.
  const Case cases[] = {
      {"letters", "aZ", "aZ"},
      {"Backspace 127", "\x7f", "\b"},
      {"Backspace 8", "\b", "\b"},
      {"line feed is Enter", "y\n", "y\r"},
      {"CR LF is one Enter", "y\r\nn\r\n", "y\rn\r"},
      {"two CRs are two Enters", "\r\r", "\r\r"},
      {"LF LF are two Enters", "\n\n", "\r\r"},
      {"Ctrl+Space", std::string(1, '\0'), Ext(3)},
      {"Tab and Ctrl+A", "\t\x01", "\t\x01"},
      {"lone Esc after pause", "\x1b", "\x1b"},
      {"Esc Esc", "\x1b\x1b", "\x1b\x1b"},
      {"Esc before Enter", "\x1b\r", "\x1b\r"},
      {"UTF-8 box corner is CP437 201", "\xe2\x95\x94", "\xc9"},
      {"UTF-8 e acute is 130", "\xc3\xa9", "\x82"},
      {"UTF-8 with no CP437 byte dropped",
       "a\xe2\x82\xac"
       "b",
       "ab"},
      {"stray CP437 byte kept", "\xbb", "\xbb"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeyBytes(c.input), c.keys) << c.name;
}

// A q after the sequence shows where the drop ends: in Esc [ 1 space q q the first q is the final
// byte and goes, the second is a key. An Esc that breaks into a sequence is not consumed with it,
// so the Up it starts still decodes.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const Case cases[] = {
      {"unknown final", "\x1b[1;5Yq", "q"},
      {"unknown number", "\x1b[99~q", "q"},
      {"private parameters (mouse)", "\x1b[<0;12;5Mq", "q"},
      {"focus report", "\x1b[Iq", "q"},
      {"bracketed paste marks", "\x1b[200~hi\x1b[201~", "hi"},
      {"intermediate byte", "\x1b[1 qq", "q"},
      {"Alt with punctuation", "\x1b,q", "q"},
      {"sequence cut short at the end", "q\x1b[1;5", "q"},
      {"sequence broken by Esc", "\x1b[1\x1b[A", Ext(72)},
      {"unknown SS3", "\x1bOzq", "q"},
      {"Linux console form unknown", "\x1b[[Zq", "q"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeyBytes(c.input), c.keys) << c.name;
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilThePause) {
  for (const char* prefix :
       {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x95"}) {
    const auto step = DecodeKeyInput(prefix, false, false);
    EXPECT_EQ(step.kind, KeyDecodeStep::Kind::kNeedMore) << prefix;
  }
  // After the pause: a lone Esc is Esc, a cut-off sequence goes, Esc O is Alt+O.
  auto esc = DecodeKeyInput("\x1b", true, false);
  EXPECT_EQ(esc.kind, KeyDecodeStep::Kind::kKey);
  EXPECT_EQ(esc.keyLength, 1u);
  EXPECT_EQ(esc.key[0], 27);
  auto cut = DecodeKeyInput("\x1b[1;5", true, false);
  EXPECT_EQ(cut.kind, KeyDecodeStep::Kind::kDropped);
  EXPECT_EQ(cut.consumed, 5u);
  // Esc O also opens SS3 sequences, so only the pause can settle that it is Alt+O.
  auto altO = DecodeKeyInput("\x1bO", true, false);
  EXPECT_EQ(altO.keyLength, 2u);
  EXPECT_EQ(altO.key[1], 24);
  // A line feed is dropped only right after a carriage return.
  EXPECT_EQ(DecodeKeyInput("\n", false, true).kind, KeyDecodeStep::Kind::kDropped);
  EXPECT_EQ(DecodeKeyInput("\n", false, false).key[0], 13);
}

TEST(KeyDecoder, OverlongSequenceEnds) {
  // The final byte sits at index 202, past the limit of 64, so 203 bytes are dropped and q is
  // left.
  const std::string longSequence = "\x1b[" + std::string(200, '1') + "~q";
  EXPECT_EQ(DecodeKeyBytes(longSequence), "q");
}

}  // namespace
}  // namespace tb
