// UTF-8 at the edges of the kit: decoding one character of terminal input or of source text, and
// encoding one code point for the terminal or stdout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

struct Utf8Char {
  enum class Status {
    kOk,          // `codePoint` is the character, `length` its bytes
    kIncomplete,  // the bytes end inside a character that may still be completed
    kInvalid,     // the first byte starts no character (stray, overlong or out of range)
  };
  Status status = Status::kInvalid;
  char32_t codePoint = 0;
  size_t length = 0;
};

// Decodes the character at the front of `bytes` (which must not be empty).
Utf8Char DecodeUtf8Char(std::string_view bytes);

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF) to `out`.
void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace tb
