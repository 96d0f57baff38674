// Turning the bytes a terminal sends into the key bytes of the PC keyboard's firmware: a character
// code, or 0 followed by a scan code. A pure function of its input, so that each reader of keys
// (terminal, headless stdin) decodes alike and tests can feed it byte strings.
//
//  - Escape sequences of xterm-compatible terminals (CSI and SS3 forms, with the modifier
//    parameter of Shift, Alt and Ctrl; also the forms of the Linux console and rxvt) become the
//    PC's scan codes: Up 0,72; F1 0,59; Shift+F1 0,84; Ctrl+Left 0,115; Ctrl+PgUp 0,132.
//  - Esc followed by a letter or digit is the PC's Alt form of that key (Alt+X 0,45).
//  - A sequence that decodes to no key is dropped whole: no byte of it reads as a key.
//  - Backspace (127 or 8) reads as 8; a line feed as Enter (13), and a line feed right after a
//    carriage return is dropped, so CR LF is one Enter. Code 0 (Ctrl+Space) is the PC's 0,3.
//  - UTF-8 characters become their CP437 byte (one with no CP437 byte is dropped); a byte that
//    starts no UTF-8 character is taken as a CP437 character code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tb {

struct KeyDecodeStep {
  enum class Kind {
    kKey,       // `key` holds the key bytes; `consumed` input bytes are used up
    kDropped,   // `consumed` input bytes made no key and are discarded
    kNeedMore,  // the input ends inside a possible sequence: wait for more, or for the pause
  };
  Kind kind = Kind::kNeedMore;
  size_t consumed = 0;
  uint8_t key[2] = {0, 0};
  size_t keyLength = 0;  // 1 for a character code, 2 for 0 and a scan code
};

// Decodes the key at the front of `input` (not empty). `inputPaused` says no more bytes are coming
// soon (the lone-Esc timeout has run out, or the input has ended): a lone Esc is then Esc, and a
// sequence cut short is dropped. `afterCarriageReturn` says the previous byte was a CR.
KeyDecodeStep DecodeKeyInput(std::string_view input, bool inputPaused, bool afterCarriageReturn);

// The time a lone Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr int kLoneEscTimeoutMs = 50;

}  // namespace tb
