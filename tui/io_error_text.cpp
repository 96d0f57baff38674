/*
 * Turns a result code into the wording shown to the user. IOErrorText looks the code up through
 * IOErrorWording and stores the text in the one shared state, from which IOErrorMessage hands it
 * out, so IOErrorText has to be called first.
 */
#include "tui/io_error_text.h"

#include <cstdint>

namespace tb {
namespace {

struct Wording {
  uint16_t code;
  const char* text;
};

// Tested in this order; the first match wins. The texts are the product's own, misspellings
// included.
constexpr Wording kWordings[] = {
    {2, "File not found."},
    {3, "Path not found."},
    {4, "Too many open files."},
    {5, "File Access denied."},
    {6, "Invalid file handle."},
    {12, "Invalid file access code."},
    {15, "Invalid drive number."},
    {16, "Cannot remove current directory."},
    {17, "Cannot rename accross drives"},
    {100, "Disk read error."},
    {101, "Disk write error."},
    {102, "File not assigned."},
    {103, "File not open."},
    {104, "File not open for input."},
    {105, "File not open for output."},
    {106, "Invalid numeric format."},
    {32, "Operation not allowed on a logical device"},
    {33, "Not allowed in direct mode"},
    {34, "Assing to std files not allowed"},
    {144, "Record length mismatch."},
    {145, "Seek beyond EOF"},
    {153, "Unexpected EOF"},
    {240, "Disk Full"},
    {241, "Directory Full"},
    {242, "File size overflow"},
    {255, "File disappeared"},
};

}  // namespace

IOErrorTextState& IOErrorTextUnit() {
  static IOErrorTextState state;
  return state;
}

std::string IOErrorWording(int code) {
  // Only the low 16 bits count: -1 becomes 65535 and, being in no entry, gives "I/O Error #65535".
  const uint16_t word = static_cast<uint16_t>(code);
  for (const Wording& wording : kWordings) {
    if (wording.code == word) return wording.text;
  }
  return "I/O Error #" + std::to_string(word);
}

void IOErrorText(int code) { IOErrorTextUnit().IOErrorMessage = IOErrorWording(code); }

// The reference is to the shared text, which the next IOErrorText overwrites; copy it to keep it.
const std::string& IOErrorMessage() { return IOErrorTextUnit().IOErrorMessage; }

}  // namespace tb
