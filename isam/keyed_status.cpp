/*
 * Turns a status code into its text by searching one fixed table from the top. Platform codes and
 * the layer's own share that table, so giving a code a text takes only a row here. A code without
 * a row yields an empty string, which callers have to expect.
 */
#include "isam/keyed_status.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tb {
namespace {

struct StatusText {
  int code;
  std::string_view text;
};

// The search takes the first row that matches, so a second row for the same code would never be
// used. The rows need not be sorted for it.
constexpr StatusText kStatusTexts[] = {
    {1, "Invalid DOS function code"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {kRecordTooLarge, "Record size is greater than MaxDataRecSize"},
    {kRecordTooSmall, "Record size is too small"},
    {kKeyTooLong, "Key length is greater than MaxKeyLen"},
    {kDataRecLenMismatch, "Data File created with different record size"},
    {kIndexRecLenMismatch, "Index File created with different key or page size"},
    {kNoMemoryForPageStack, "Not enough memory for page stack"},
    {kFreeChainDamaged, "Free record chain is damaged"},
    {kIndexPageDamaged, "Index File page is damaged"},
    {kIndexTreeDamaged, "Index File tree is damaged"},
    {kRecordBufferTooShort, "Record buffer is smaller than the record size"},
};

}  // namespace

std::string KeyedErrorText(int code) {
  auto found = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                            [code](const StatusText& entry) { return entry.code == code; });
  // The end must be ruled out before `found` is read, as it points at no row: 7 comes back empty,
  // while 5 gives "File access denied".
  if (found == std::end(kStatusTexts)) return {};
  return std::string(found->text);
}

}  // namespace tb
