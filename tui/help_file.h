// The help file: fixed records of 64 bytes, numbered from 0.
//
//   records 0 and 1   the topic index: 64 little-endian 16-bit record numbers; entry k (1 to 64)
//                     names the record where the help for screen k begins, at byte 2 (k - 1)
//   from record 2     pages. A page's first record starts with PageTextLength (2 bytes, little-
//                     endian: the text bytes from offset 3 on, across as many records as needed)
//                     and LastPageFlag (1 byte: 0 more pages follow, any other value last page);
//                     its text starts at offset 3 and goes on at offset 0 of each following
//                     record. The next page starts at the record after the last one its text
//                     touches.
//
// Text bytes: 0xFF ends a line; 1, 2 and 3 switch the rest of the line to help attribute 1, 2 or
// 3; every other byte is a character. A help file comes from outside: its lengths and record
// numbers are only ever used within the file's records and the line buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tb {

constexpr uint32_t kHelpRecordLength = 64;
constexpr int kHelpIndexEntries = 64;
constexpr size_t kHelpLineBufferSize = 255;  // characters, and 2 bytes per colour switch
constexpr uint8_t kHelpLineEnd = 0xFF;

using HelpIndexRec = std::array<uint16_t, kHelpIndexEntries>;  // entry k at element k - 1
using HelpAttributes = std::array<uint8_t, 3>;                 // help attributes 1, 2 and 3

struct HelpPage {
  // The lines as WriteText takes them: each starts with a switch to help attribute 1 and holds at
  // most kHelpLineBufferSize bytes; what does not fit in the buffer is dropped.
  std::vector<std::string> Lines;
  bool LastPage = false;
  uint32_t NextRecord = 0;  // first record of the next page
};

// Reads records 0 and 1 into `index`. A failed read returns its code.
int ReadHelpIndex(RecordFile& file, HelpIndexRec& index);

// Reads the page that starts at record `record`. A failed seek or read (the file ending before
// the page's text does) returns its code, with the page as far as it got.
int ReadHelpPage(RecordFile& file, uint32_t record, const HelpAttributes& attributes,
                 HelpPage& page);

}  // namespace tb
