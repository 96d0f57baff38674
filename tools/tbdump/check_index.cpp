/*
 * Walks an index tree from its root page and collects its entries in key order, reporting damage
 * on the way. TreeWalk visits each page at most once and carries on after a problem, so one bad
 * link costs only the branch below it. The collected entries also serve the order check, which
 * compares each key with the one collected before it.
 */
#include "tools/tbdump/check_index.h"

#include <algorithm>
#include <cstdio>

namespace tb::dump {

namespace {

// Deeper than this, the tree of any index the layer writes is not (its path holds 5 levels).
constexpr int kDeepestTree = 8;

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

class TreeWalk {
 public:
  TreeWalk(const KeyedContents& index, int keyLen, CheckReport& report)
      : index_(index), keyLen_(keyLen), report_(report), met_(index.Count(), false) {}

  // Visits a page's subtree in key order. Page 0 means no child. A bad link is charged to `from`,
  // the page that holds it, and not followed.
  void Page(int32_t page, int32_t from, const std::string& link, int depth) {
    if (page == 0) return;
    if (page < 1 || page >= static_cast<int64_t>(index_.Count())) {
      return Problem(from, link + " " + std::to_string(page) + " lies outside the file");
    }
    if (index_.isFree[static_cast<size_t>(page)]) {
      return Problem(from, link + " " + std::to_string(page) + " is a free page");
    }
    if (met_[static_cast<size_t>(page)]) {
      return Problem(from, link + " " + std::to_string(page) + " leads back into the tree");
    }
    if (depth > kDeepestTree) {
      return Problem(from, link + " " + std::to_string(page) + " lies deeper than a tree goes");
    }
    // Marked before going down, so a link back to this page or to one above it is caught and the
    // recursion ends.
    met_[static_cast<size_t>(page)] = true;
    const std::vector<uint8_t>& bytes = index_.records[static_cast<size_t>(page)];
    int items = bytes[0];
    if (items > PageItems) {
      Problem(page, "it says it holds " + std::to_string(items) + " items, above " +
                        std::to_string(PageItems));
      // Cut back so that the loop stays within the slots a page has.
      items = PageItems;
    }
    // The left child holds the keys below item 1, and each item's child those between it and the
    // next item, so this order yields ascending keys.
    Page(Int32At(bytes, kPageLeftChildAt), page, "its left child", depth + 1);
    for (int i = 1; i <= items; ++i) {
      // Items count from 1: item 3 starts two item sizes after the first slot.
      const size_t slot = kPageSlotsAt + static_cast<size_t>(IndexItemSize(keyLen_) * (i - 1));
      Item(page, i, bytes, slot);
      Page(Int32At(bytes, slot + kSlotChildAt), page,
           "the child of item " + std::to_string(i) + ",", depth + 1);
    }
  }

  std::vector<IndexEntry> entries;

 private:
  void Item(int32_t page, int i, const std::vector<uint8_t>& bytes, size_t slot) {
    int length = bytes[slot + kSlotKeyAt];
    if (length > keyLen_) {
      Problem(page, "item " + std::to_string(i) + " has a key of " + std::to_string(length) +
                        " characters, above the key length " + std::to_string(keyLen_));
      // Cut back so that the copy below does not run past the key's own field.
      length = keyLen_;
    }
    IndexEntry entry;
    entry.key.assign(reinterpret_cast<const char*>(bytes.data() + slot + kSlotKeyAt + 1),
                     static_cast<size_t>(length));
    entry.dataRef = Int32At(bytes, slot);
    entry.page = page;
    entry.item = i;
    // `entries` spans the whole walk, so keys are also compared across pages. An equal key is
    // reported too.
    if (!entries.empty() && !KeyBelow(entries.back().key, entry.key)) {
      Problem(page, "item " + std::to_string(i) + ": key " + KeyText(entry.key) +
                        " is not above the key before it, " + KeyText(entries.back().key));
    }
    entries.push_back(entry);
  }

  // The layer's key order: bytes unsigned, a prefix ahead of the longer key.
  static bool KeyBelow(const std::string& a, const std::string& b) {
    // Plain char may be signed, which would put byte 80 hex below 7F.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
  }

  void Problem(int32_t page, const std::string& what) { report_.Record(index_.name, page, what); }

  const KeyedContents& index_;
  const int keyLen_;
  CheckReport& report_;
  std::vector<bool> met_;
};

}  // namespace

// Gives the length and the bytes in hex, so unprintable keys stay readable: "AB" becomes "[2] 41
// 42".
std::string KeyText(const std::string& key) {
  std::string text = "[" + std::to_string(key.size()) + "]";
  for (char c : key) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<uint8_t>(c));
    text += hex;
  }
  return text;
}

std::vector<IndexEntry> IndexInOrder(const KeyedContents& index, int keyLen, CheckReport& report) {
  TreeWalk walk(index, keyLen, report);
  // A bad root link is charged to record 0, the header that holds it. A root of 0 gives no
  // entries.
  walk.Page(index.header.RootPage, 0, "the root page", 0);
  return walk.entries;
}

}  // namespace tb::dump
