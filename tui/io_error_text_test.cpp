/*
 * Runs a table of result codes through IOErrorText and compares each stored message character for
 * character. Codes without a wording of their own must come out as "I/O Error #" and the unsigned
 * 16-bit number. The message is shared state, so the library is reset at both ends of the test.
 */
#include "tui/io_error_text.h"

#include <gtest/gtest.h>

#include "tui/library.h"

namespace tb {
namespace {

TEST(IOErrorTextTest, EveryCodeHasItsWording) {
  ResetScreenLibrary();
  EXPECT_EQ(IOErrorMessage(), "");
  struct Case {
    int code;
    const char* text;
  } cases[] = {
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
      {0, "I/O Error #0"},
      {1, "I/O Error #1"},
      {18, "I/O Error #18"},
      {150, "I/O Error #150"},
      {1000, "I/O Error #1000"},
      {-1, "I/O Error #65535"},        // a 16-bit code, shown unsigned
      {65536 + 2, "File not found."},  // only the low 16 bits count
  };
  // Each pass overwrites the message of the one before, so the code is added to the failure output
  // to tell the cases apart.
  for (const Case& c : cases) {
    IOErrorText(c.code);
    EXPECT_EQ(IOErrorMessage(), c.text) << c.code;
    // The longest wording in the table has 41 characters, so it stays within this bound of 47.
    EXPECT_LE(IOErrorMessage().size(), 47u) << c.code;
  }
  ResetScreenLibrary();
  EXPECT_EQ(IOErrorMessage(), "");
}

}  // namespace
}  // namespace tb
