/*
 * Keeps tree pages in ten shared entries and moves them between their expanded images and the
 * index file's records. Fetching and allocating both take the least recently used entry, which
 * first writes back a changed page, whichever index owns it. An entry with no owner is free, so
 * its image and page number count for nothing.
 */
#include "isam/page_stack.h"

#include <algorithm>
#include <array>
#include <span>

#include "isam/keyed_error.h"
#include "isam/keyed_status.h"

namespace tb {
namespace {

// Moves the entry to the back and closes the gap: touching 2 in 0, 1, 2, 3 .. 9 gives 0, 1, 3 ..
// 9, 2.
void TouchEntry(KeyedLayer& layer, int entry) {
  auto& order = layer.PageStackOrder;
  auto at = std::find(order.begin(), order.end(), static_cast<uint8_t>(entry));
  if (at == order.end()) return;
  std::rotate(at, at + 1, order.end());
}

// The owner is passed in because ReleasePages has already cleared `entry.Owner`.
void WriteBack(KeyedLayer& layer, PageStackEntryRec& entry, KeyIndexRec& owner) {
  std::array<uint8_t, kMaxIndexRecLen> record;
  const auto bytes = std::span(record).first(static_cast<size_t>(IndexRecLen(owner.KeyLen)));
  CompactPage(entry.Image, owner.KeyLen, bytes);
  PutRec(layer, owner.Pages, entry.PageNo, std::as_bytes(bytes));
  entry.Updated = false;
}

// The least recently used entry, its page written back if changed, free for a new page.
int TakeEntry(KeyedLayer& layer) {
  const int entry = layer.PageStackOrder.front();
  PageStackEntryRec& taken = layer.PageStack[entry];
  if (taken.Owner != nullptr && taken.Updated) WriteBack(layer, taken, *taken.Owner);
  taken.Owner = nullptr;
  taken.Updated = false;
  return entry;
}

}  // namespace

// The returned entry can pass to another page once the nine others have been used after it, so
// don't keep the number across many calls.
int FetchPage(KeyedLayer& layer, KeyIndexRec& index, int32_t pageNo) {
  for (int entry = 0; entry < kPageStackSize; ++entry) {
    const PageStackEntryRec& held = layer.PageStack[entry];
    if (held.Owner == &index && held.PageNo == pageNo) {
      TouchEntry(layer, entry);
      return entry;
    }
  }
  const int entry = TakeEntry(layer);
  PageStackEntryRec& fetched = layer.PageStack[entry];
  std::array<uint8_t, kMaxIndexRecLen> record;
  const auto bytes = std::span(record).first(static_cast<size_t>(IndexRecLen(index.KeyLen)));
  GetRec(layer, index.Pages, pageNo, std::as_writable_bytes(bytes));
  if (!ExpandPage(bytes, index.KeyLen, fetched.Image)) {
    StopOnKeyedStatus(layer, index.Pages, kIndexPageDamaged, pageNo);
  }
  // Claimed only after the page was read and expanded, so a failure before this leaves the entry
  // free.
  fetched.Owner = &index;
  fetched.PageNo = pageNo;
  TouchEntry(layer, entry);
  return entry;
}

// The new page starts unmarked: without MarkPageUpdated its image is never written back.
int AllocPage(KeyedLayer& layer, KeyIndexRec& index, int32_t& pageNo) {
  const int entry = TakeEntry(layer);
  pageNo = TakeRecNumber(layer, index.Pages);
  PageStackEntryRec& allocated = layer.PageStack[entry];
  allocated.Image = IndexPageRec{};
  allocated.Owner = &index;
  allocated.PageNo = pageNo;
  TouchEntry(layer, entry);
  return entry;
}

void ReleasePages(KeyedLayer& layer, KeyIndexRec& index) {
  for (PageStackEntryRec& entry : layer.PageStack) {
    if (entry.Owner != &index) continue;
    entry.Owner = nullptr;
    if (entry.Updated) WriteBack(layer, entry, index);
  }
  index.Pages.RootPage = index.Root;
}

void DropPages(KeyedLayer& layer, const KeyIndexRec& index) {
  for (PageStackEntryRec& entry : layer.PageStack) {
    if (entry.Owner != &index) continue;
    entry.Owner = nullptr;
    entry.Updated = false;
  }
}

}  // namespace tb
