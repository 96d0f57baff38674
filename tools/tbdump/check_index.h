// The B-tree of a version-4 index file walked in key order for the check: every page reached
// once, inside the file and not free, keys no longer than the key length and in ascending order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tbdump/check_keyed.h"

namespace tb::dump {

struct IndexEntry {
  std::string key;  // the significant characters
  int32_t dataRef = 0;
  int32_t page = 0;  // where the entry stands
  int item = 0;      // 1..10 within the page
};

// The entries of `index` (keys of `keyLen` characters) in tree order; what is wrong with the
// tree goes to `report`.
std::vector<IndexEntry> IndexInOrder(const KeyedContents& index, int keyLen, CheckReport& report);

// "[2] 01 00": a key's length and characters in hexadecimal.
std::string KeyText(const std::string& key);

}  // namespace tb::dump
