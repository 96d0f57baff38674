/*
 * Converts index pages between the expanded image in memory, where slots are 32 bytes apart, and
 * the compact record on disk, where the key length sets their distance, and orders keys for
 * searches. Both conversions step through the slots with the same IndexItemSize and offsets, so a
 * change to one must be made in the other.
 */
#include "isam/index_page.h"

#include <algorithm>
#include <cstring>

namespace tb {

void CompactPage(const IndexPageRec& image, int keyLen, std::span<uint8_t> record) {
  std::fill(record.begin(), record.end(), uint8_t{0});
  const int items = std::min<int>(image.ItemsInPage, PageItems);
  record[0] = static_cast<uint8_t>(items);
  int32_t leftChild = image.LeftChild;
  std::memcpy(&record[kPageLeftChildAt], &leftChild, 4);
  for (int i = 0; i < items; ++i) {
    const IndexItemRec& item = image.Items[i];
    uint8_t* slot = &record[kPageSlotsAt + static_cast<size_t>(i) * IndexItemSize(keyLen)];
    int32_t dataRef = item.DataRef;
    int32_t child = item.Child;
    std::memcpy(slot, &dataRef, 4);
    std::memcpy(slot + kSlotChildAt, &child, 4);
    // A longer key is cut, since its extra bytes would run into the next slot or past the record.
    const int length = std::min(item.Key.Length(), keyLen);
    slot[kSlotKeyAt] = static_cast<uint8_t>(length);
    std::memcpy(slot + kSlotKeyAt + 1, item.Key.chars.data(), static_cast<size_t>(length));
  }
}

bool ExpandPage(std::span<const uint8_t> record, int keyLen, IndexPageRec& image) {
  image = IndexPageRec{};
  // Refused before the loop, which would otherwise write past the ten entries of Items.
  if (record[0] > PageItems) return false;
  image.ItemsInPage = record[0];
  int32_t leftChild;
  std::memcpy(&leftChild, &record[kPageLeftChildAt], 4);
  image.LeftChild = leftChild;
  for (int i = 0; i < image.ItemsInPage; ++i) {
    IndexItemRec& item = image.Items[i];
    const uint8_t* slot = &record[kPageSlotsAt + static_cast<size_t>(i) * IndexItemSize(keyLen)];
    int32_t dataRef;
    int32_t child;
    std::memcpy(&dataRef, slot, 4);
    std::memcpy(&child, slot + kSlotChildAt, 4);
    item.DataRef = dataRef;
    item.Child = child;
    const int length = std::min<int>(slot[kSlotKeyAt], keyLen);
    item.Key.length = static_cast<uint8_t>(length);
    std::memcpy(item.Key.chars.data(), slot + kSlotKeyAt + 1, static_cast<size_t>(length));
  }
  return true;
}

int KeyOrder(std::string_view key, int32_t dataRef, const IndexItemRec& item, bool duplicates) {
  const std::string_view stored = item.Key.View();
  const size_t common = std::min(key.size(), stored.size());
  if (common > 0) {
    if (const int bytes = std::memcmp(key.data(), stored.data(), common); bytes != 0) {
      return bytes < 0 ? -1 : 1;
    }
  }
  // The shared bytes are equal here, so length decides: "pl" against "plum" shares 2 bytes and
  // gives -1 because 2 < 4.
  if (key.size() != stored.size()) return key.size() < stored.size() ? -1 : 1;
  if (!duplicates || dataRef == item.DataRef) return 0;
  return dataRef < item.DataRef ? -1 : 1;
}

}  // namespace tb
