#include "isam/index_file.h"

#include <algorithm>

#include "isam/keyed_error.h"
#include "isam/keyed_status.h"
#include "isam/page_stack.h"

namespace tb {
namespace {

IndexItemRec& ItemAt(IndexPageRec& page, int itemNo) { return page.Items[itemNo - 1]; }
const IndexItemRec& ItemAt(const IndexPageRec& page, int itemNo) { return page.Items[itemNo - 1]; }

void ClampKey(const KeyIndexRec& index, std::string& key) {
  if (key.size() > index.KeyLen) key.resize(index.KeyLen);
}

// A page number read from page `from` (0: the header) must name a page of the file, or none.
void CheckPageNumber(KeyedLayer& layer, KeyIndexRec& index, int32_t pageNo, int32_t from) {
  if (pageNo == 0) return;
  if (pageNo < 1 || pageNo >= index.Pages.RecCount) {
    StopOnKeyedStatus(layer, index.Pages, kIndexPageDamaged, from);
  }
}

// Adds page `pageNo` as step `depth` + 1 of the path. A page already on the path means a child
// pointer back up the tree: followed, it would never reach a leaf.
void EnterPage(KeyedLayer& layer, KeyIndexRec& index, int32_t& depth, int32_t pageNo) {
  for (int32_t step = 0; step < depth; ++step) {
    if (index.Path[step].Page == pageNo) {
      StopOnKeyedStatus(layer, index.Pages, kIndexTreeDamaged, pageNo);
    }
  }
  if (index.Path.size() <= static_cast<size_t>(depth)) index.Path.resize(depth + 1);
  index.Path[depth] = PathStepRec{pageNo, 0};
  ++depth;
}

const IndexPageRec& PageImage(const KeyedLayer& layer, int entry) {
  return layer.PageStack[entry].Image;
}

int32_t ChildAt(const IndexPageRec& page, int itemNo) {
  return itemNo == 0 ? page.LeftChild : ItemAt(page, itemNo).Child;
}

struct PageSearch {
  int hi = 0;          // the last item below the key (0: none)
  bool found = false;  // the last probe was equal; `hi` is then the equal item
};

// The binary search of a page: lo and hi close in until hi < lo.
PageSearch SearchPage(const IndexPageRec& page, std::string_view key, int32_t dataRef,
                      bool duplicates) {
  int lo = 1;
  int hi = page.ItemsInPage;
  int mid = 0;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const int order = KeyOrder(key, dataRef, ItemAt(page, mid), duplicates);
    if (order <= 0) hi = mid - 1;
    if (order >= 0) lo = mid + 1;
  }
  if (lo - hi > 1) return PageSearch{mid, true};
  return PageSearch{hi, false};
}

// Puts `up` after item `position` of page `pageNo`. A full page splits: the left half keeps the
// page, the right half goes to a new page, and the middle item becomes `up`, to be placed in the
// parent. Returns whether an item is passed up.
bool PlaceItem(KeyedLayer& layer, KeyIndexRec& index, int32_t pageNo, int position,
               IndexItemRec& up) {
  const int entryP = FetchPage(layer, index, pageNo);
  IndexPageRec& p = layer.PageStack[entryP].Image;
  if (p.ItemsInPage < PageItems) {
    for (int i = p.ItemsInPage; i > position; --i) ItemAt(p, i + 1) = ItemAt(p, i);
    ItemAt(p, position + 1) = up;
    ++p.ItemsInPage;
    MarkPageUpdated(layer, entryP);
    return false;
  }
  // P was fetched last, so the least recently used entry that AllocPage takes is another one.
  int32_t newPage = 0;
  const int entryQ = AllocPage(layer, index, newPage);
  IndexPageRec& q = layer.PageStack[entryQ].Image;
  IndexItemRec middle;
  if (position < HalfPage) {
    middle = ItemAt(p, HalfPage);
    for (int i = 1; i <= HalfPage; ++i) ItemAt(q, i) = ItemAt(p, i + HalfPage);
    for (int i = HalfPage - 1; i > position; --i) ItemAt(p, i + 1) = ItemAt(p, i);
    ItemAt(p, position + 1) = up;
  } else if (position == HalfPage) {
    middle = up;
    for (int i = 1; i <= HalfPage; ++i) ItemAt(q, i) = ItemAt(p, i + HalfPage);
  } else {
    const int r = position - HalfPage;
    middle = ItemAt(p, HalfPage + 1);
    for (int i = 1; i < r; ++i) ItemAt(q, i) = ItemAt(p, i + HalfPage + 1);
    ItemAt(q, r) = up;
    for (int i = r + 1; i <= HalfPage; ++i) ItemAt(q, i) = ItemAt(p, i + HalfPage);
  }
  p.ItemsInPage = HalfPage;
  q.ItemsInPage = HalfPage;
  q.LeftChild = middle.Child;
  middle.Child = newPage;
  up = middle;
  MarkPageUpdated(layer, entryQ);
  MarkPageUpdated(layer, entryP);
  return true;
}

// Clears the handle for a new file, first taking its pages (of a file it still had open) out of
// the stack.
void ResetIndex(KeyedLayer& layer, KeyIndexRec& index) {
  if (index.Layer != nullptr) DropPages(*index.Layer, index);
  DropPages(layer, index);
  index.Pages = KeyedFileRec{};
  index.Duplicates = false;
  index.KeyLen = 0;
  index.Root = 0;
  index.Depth = 0;
  index.Path.clear();
  index.Layer = nullptr;
}

int IndexRecLenFor(int keyLen) { return IndexRecLen(std::clamp(keyLen, 0, 255)); }

void CheckKeyLength(KeyedLayer& layer, const KeyIndexRec& index, int keyLen) {
  if (keyLen < 0 || keyLen > MaxKeyLen) layer.KeyedStatus = kKeyTooLong;
  CheckKeyedStatus(layer, index.Pages, 0);
}

}  // namespace

KeyIndexRec::~KeyIndexRec() {
  if (Layer != nullptr) DropPages(*Layer, *this);
}

void MakeIndex(KeyedLayer& layer, KeyIndexRec& index, std::string_view name, int keyLen,
               bool duplicates) {
  KeyedOpScope op(layer, "MakeIndex");
  ResetIndex(layer, index);
  const int recLen = IndexRecLenFor(keyLen);
  index.Pages.FileName = std::string(name);
  layer.KeyedStatus = index.Pages.FileVar.Create(name, static_cast<uint32_t>(recLen));
  CheckKeyLength(layer, index, keyLen);
  InitHeader(layer, index.Pages, recLen);
  index.Duplicates = duplicates;
  index.KeyLen = static_cast<uint8_t>(keyLen);
  index.Layer = &layer;
}

void OpenIndex(KeyedLayer& layer, KeyIndexRec& index, std::string_view name, int keyLen,
               bool duplicates) {
  KeyedOpScope op(layer, "OpenIndex");
  const int recLen = IndexRecLenFor(keyLen);
  ResetIndex(layer, index);
  index.Pages.FileName = std::string(name);
  layer.KeyedStatus = index.Pages.FileVar.Open(name, static_cast<uint32_t>(recLen));
  layer.KeyedOK = layer.KeyedStatus == kOk;
  if (!layer.KeyedOK) return;
  CheckKeyLength(layer, index, keyLen);
  ReadHeader(layer, index.Pages);
  if (index.Pages.RecLen != recLen) StopOnKeyedStatus(layer, index.Pages, kIndexRecLenMismatch, 0);
  CheckFreeChain(layer, index.Pages);
  CheckPageNumber(layer, index, index.Pages.RootPage, 0);
  index.Duplicates = duplicates;
  index.KeyLen = static_cast<uint8_t>(keyLen);
  index.Root = index.Pages.RootPage;
  index.Layer = &layer;
}

void CloseIndex(KeyedLayer& layer, KeyIndexRec& index) {
  KeyedOpScope op(layer, "CloseIndex");
  ReleasePages(layer, index);
  CloseFile(layer, index.Pages);
  index.Layer = nullptr;
}

void FlushIndex(KeyedLayer& layer, KeyIndexRec& index) {
  KeyedOpScope op(layer, "FlushIndex");
  ReleasePages(layer, index);
  FlushFile(layer, index.Pages);
}

void FindKey(KeyedLayer& layer, KeyIndexRec& index, int32_t& dataRef, std::string& key) {
  KeyedOpScope op(layer, "FindKey");
  ClampKey(index, key);
  layer.KeyedOK = false;
  index.Depth = 0;
  int32_t depth = 0;
  int32_t page = index.Root;
  while (page != 0 && !layer.KeyedOK) {
    EnterPage(layer, index, depth, page);
    const IndexPageRec& image = PageImage(layer, FetchPage(layer, index, page));
    const PageSearch search = SearchPage(image, key, 0, index.Duplicates);
    index.Path[depth - 1].Item = search.hi;
    if (search.found) {
      dataRef = ItemAt(image, search.hi).DataRef;
      layer.KeyedOK = true;
    } else {
      const int32_t child = ChildAt(image, search.hi);
      CheckPageNumber(layer, index, child, page);
      page = child;
    }
  }
  if (!layer.KeyedOK && depth > 0) {
    // Back up to the last item below the key, or to no position when there is none.
    while (depth > 1 && index.Path[depth - 1].Item == 0) --depth;
    if (index.Path[depth - 1].Item == 0) depth = 0;
  }
  index.Depth = depth;
  if (!layer.KeyedOK && index.Duplicates) {
    // The search reference 0 sorts before every stored item of an equal key, so the equal key of
    // the smallest data reference, if any, is the next item.
    const std::string wanted = key;
    NextKey(layer, index, dataRef, key);
    layer.KeyedOK = layer.KeyedOK && key == wanted;
  }
}

void NextKey(KeyedLayer& layer, KeyIndexRec& index, int32_t& dataRef, std::string& key) {
  KeyedOpScope op(layer, "NextKey");
  int32_t depth = index.Depth;
  int32_t child = index.Root;
  // The item at the current position: the walk must move strictly upwards from it, which also
  // bounds a walk through a damaged tree that reaches a subtree twice.
  IndexItemRec previous;
  const bool havePrevious = depth > 0;
  int entry = -1;
  if (havePrevious) {
    const PathStepRec step = index.Path[depth - 1];
    entry = FetchPage(layer, index, step.Page);
    const IndexPageRec& image = PageImage(layer, entry);
    if (step.Item < 1 || step.Item > image.ItemsInPage) {
      StopOnKeyedStatus(layer, index.Pages, kIndexTreeDamaged, step.Page);
    }
    previous = ItemAt(image, step.Item);
    child = previous.Child;
    CheckPageNumber(layer, index, child, step.Page);
  }
  while (child != 0) {
    EnterPage(layer, index, depth, child);
    const int32_t page = child;
    entry = FetchPage(layer, index, page);
    child = PageImage(layer, entry).LeftChild;
    CheckPageNumber(layer, index, child, page);
  }
  while (depth > 0) {
    const IndexPageRec& image = PageImage(layer, entry);
    PathStepRec& step = index.Path[depth - 1];
    if (depth > 1 && step.Item >= image.ItemsInPage) {
      --depth;
      entry = FetchPage(layer, index, index.Path[depth - 1].Page);
      continue;
    }
    if (step.Item >= image.ItemsInPage) {
      depth = 0;
      break;
    }
    ++step.Item;
    const IndexItemRec& item = ItemAt(image, step.Item);
    if (havePrevious && KeyOrder(item.Key.View(), item.DataRef, previous, true) <= 0) {
      StopOnKeyedStatus(layer, index.Pages, kIndexTreeDamaged, step.Page);
    }
    dataRef = item.DataRef;
    key = item.Key.Str();
    break;
  }
  index.Depth = depth;
  layer.KeyedOK = depth != 0;
}

void AddKey(KeyedLayer& layer, KeyIndexRec& index, int32_t dataRef, std::string& key) {
  KeyedOpScope op(layer, "AddKey");
  ClampKey(index, key);
  layer.KeyedOK = true;
  // Descend to the leaf, keeping the way down in Path (AddKey drops the current position).
  index.Depth = 0;
  int32_t depth = 0;
  int32_t page = index.Root;
  while (page != 0) {
    EnterPage(layer, index, depth, page);
    const IndexPageRec& image = PageImage(layer, FetchPage(layer, index, page));
    const PageSearch search = SearchPage(image, key, dataRef, index.Duplicates);
    if (search.found) {
      layer.KeyedOK = false;
      return;
    }
    index.Path[depth - 1].Item = search.hi;
    const int32_t child = ChildAt(image, search.hi);
    CheckPageNumber(layer, index, child, page);
    page = child;
  }
  IndexItemRec up;
  up.DataRef = dataRef;
  up.Key.Assign(key);
  bool passUp = true;
  for (int32_t step = depth; step >= 1 && passUp; --step) {
    const PathStepRec& at = index.Path[step - 1];
    passUp = PlaceItem(layer, index, at.Page, at.Item, up);
  }
  if (passUp) {
    // The root split, or the tree was empty: a new root above the old one.
    const int32_t oldRoot = index.Root;
    const int entry = AllocPage(layer, index, index.Root);
    IndexPageRec& root = layer.PageStack[entry].Image;
    root.ItemsInPage = 1;
    root.LeftChild = oldRoot;
    ItemAt(root, 1) = up;
    MarkPageUpdated(layer, entry);
  }
}

}  // namespace tb
