// The data files tbdump knows, recognised by name, and the layouts each has in each version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb::dump {

enum class Family {
  kControl,
  kConfig,
  kAccountList,
  kRegister,
  kCodes,
  kCategory,
  kSummary,
  kSummaryTotals,
  kBills,
  kPhoneEntries,
  kPhoneLines,
  kReminders,
  kInventoryGroups,
  kInventoryItems,
  kInventory,
  kIndex,
};

// One version of a file: its record length, whether record 0 is a header of version 2's kind
// (counts and settings) or a keyed-file header of version 4.
struct Layout {
  int version = 0;
  uint32_t recordLength = 0;  // 0 for an index file: taken from its header
  bool header = false;
  bool keyed = false;
};

struct FileKind {
  Family family;
  std::string what;  // "register", "bills file", ...
  std::vector<Layout> layouts;

  const Layout* ForVersion(int version) const;
};

// The kind of the file named `baseName` (any case), or nothing for a name tbdump does not know.
std::optional<FileKind> KindFromName(std::string_view baseName);
// The names tbdump knows, for the message about a name it does not.
std::string KnownNames();

}  // namespace tb::dump
