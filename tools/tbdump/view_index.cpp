/*
 * Prints an index file: the keyed container, the root reference, then the pages in file order
 * rather than tree order. The tree is never walked, so pages that nothing points to are shown too
 * and a loop of child references cannot hang the dump. References are only checked to lie inside
 * the file.
 */
#include "tools/tbdump/view_index.h"

#include <cstring>

#include "tools/tbdump/records_loop.h"

namespace tb::dump {

namespace {

int32_t Int32At(const uint8_t* bytes) {
  // Copied with memcpy because the fields may stand at unaligned offsets; the bytes are taken in
  // the machine's own order.
  int32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

void CheckPage(View& view, uint32_t page, const char* what, int32_t target) {
  // 0 means no page, and record 0 is the header, so valid targets run from 1 to Records() - 1. In
  // a file of 10 records 9 passes, while 10 and -1 are reported; negatives are caught before the
  // unsigned cast.
  if (target != 0 && (target < 1 || static_cast<uint32_t>(target) >= view.source.Records())) {
    view.report.Problem("page " + Num(page) + ": " + what + " " + Num(target) +
                        " lies outside the file");
  }
}

void ShowPage(View& view, uint32_t page, const std::vector<uint8_t>& bytes, int keyLength) {
  int items = bytes[0];
  const int32_t left = Int32At(bytes.data() + kPageLeftChildAt);
  view.out << "Page " << page << ": " << items << " items, left child " << left << '\n';
  CheckPage(view, page, "left child", left);
  if (items > PageItems) {
    view.report.Problem("page " + Num(page) + " says it holds " + Num(items) + " items, above " +
                        Num(PageItems) + " (its slots are shown)");
    // Without this limit a damaged count would take the loop past the last slot of the page.
    items = PageItems;
  }
  const size_t slot = static_cast<size_t>(IndexItemSize(keyLength));
  for (int i = 0; i < items; ++i) {
    const uint8_t* item = bytes.data() + kPageSlotsAt + slot * i;
    const uint8_t* key = item + kSlotKeyAt;
    const int32_t dataRef = Int32At(item);
    const int32_t child = Int32At(item + kSlotChildAt);
    int length = key[0];
    if (length > keyLength) {
      view.report.Problem("page " + Num(page) + " item " + Num(i + 1) + ": key length " +
                          Num(length) + ", above the key length " + Num(keyLength));
      // Limits the bytes read to the slot's key area; the number printed in brackets remains the
      // stored one.
      length = keyLength;
    }
    CheckPage(view, page, "child", child);
    view.out << "  " << Pad(Num(i + 1), 2, true) << "  key [" << Num(key[0]) << "] "
             << Pad(Hex(key + 1, static_cast<size_t>(length)), 3 * keyLength - 1) << "  record "
             << Pad(Num(dataRef), 7, true) << "  child " << child << '\n';
  }
}

}  // namespace

void ShowIndex(View& view) {
  const std::vector<bool> isFree = ShowKeyedContainer(view);
  const int keyLength = IndexKeyLen(view.source.RecordLength());
  view.out << "Keys of " << keyLength << " characters, " << PageItems
           << " items a page, shown in hexadecimal\n\n";
  std::vector<uint8_t> bytes(view.source.RecordLength());
  if (view.source.ReadRaw(0, bytes.data())) {
    CheckPage(view, 0, "the root page", HeaderFromBytes(bytes).RootPage);
  }
  for (uint32_t page = 1; page < view.source.Records(); ++page) {
    if (!view.source.ReadRaw(page, bytes.data())) {
      view.report.Problem("page " + Num(page) + " cannot be read");
      // Ends the page loop only; the tail check still follows.
      break;
    }
    if (isFree[page]) {
      view.out << "Page " << page << ": free\n";
      continue;
    }
    ShowPage(view, page, bytes, keyLength);
  }
  CheckTail(view);
}

}  // namespace tb::dump
