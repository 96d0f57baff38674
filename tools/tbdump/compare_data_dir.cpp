// The data directory before and after: the phone directory is carried entry by entry (its lines
// that are not blank), the reminders too, their texts cut by upgrade23 to the 51 characters
// version 3 holds, and the inventory group by group. An inventory item of a group the inventory
// lacks has no place in version 4: upgrade34 names it in TB.LOG and keeps TB.IN1 and TB.IN2 under
// kept names.
#include <string>
#include <vector>

#include "platform/join_path.h"
#include "tools/tbdump/compare_parts.h"
#include "tools/tbdump/summary_files.h"

namespace tb::dump {

namespace {

constexpr size_t kReminderTextV3 = 51;
// Both names also go into the log texts searched for in Inventory, so they must match the log's
// wording.
constexpr const char* kItemsFile = "TB.IN2";
constexpr const char* kItemsKeptAs = "TB_IN2.OLD";

// The first `n` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t n) {
  // `i` counts bytes and `chars` characters. Each round steps over one lead byte and then its
  // continuation bytes (10xxxxxx), so a character is never split: for "né1" and n = 2 the cut
  // falls after 3 bytes. A shorter text comes back whole.
  size_t i = 0;
  for (size_t chars = 0; i < text.size() && chars < n; ++chars) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

void Phone(const Summary& before, const Summary& after, Differences& out) {
  if (before.phoneEntries == after.phoneEntries) return;
  size_t differing = 0;
  const size_t common = std::min(before.phoneEntries.size(), after.phoneEntries.size());
  // Entries are compared by position, so one removed from the middle makes the later ones count as
  // changed too.
  for (size_t i = 0; i < common; ++i) {
    if (before.phoneEntries[i] != after.phoneEntries[i]) ++differing;
  }
  // The amount is the changed entries plus those only one side has: 5 entries before, 7 after and
  // 2 changed give 2 + 5 + 7 - 10 = 4.
  out.Unexplained(
      "phone directory",
      std::to_string(before.phoneEntries.size()) + " entries became " +
          std::to_string(after.phoneEntries.size()) + ", " + std::to_string(differing) +
          " of them changed",
      int64_t(differing + before.phoneEntries.size() + after.phoneEntries.size() - 2 * common));
}

void Reminders(const Summary& before, const Summary& after, Differences& out) {
  // With different numbers of reminders the positions no longer match, so only the totals are
  // told.
  if (before.reminders.size() != after.reminders.size()) {
    out.Unexplained("reminders", std::to_string(before.reminders.size()) + " reminders became " +
                                     std::to_string(after.reminders.size()));
    return;
  }
  int64_t cut = 0, changed = 0;
  for (size_t i = 0; i < before.reminders.size(); ++i) {
    ReminderSummary expected = before.reminders[i];
    // Compared uncut first, so a reminder that was carried over whole is not counted as cut.
    if (expected == after.reminders[i]) continue;
    expected.text = FirstCharacters(expected.text, kReminderTextV3);
    // Only the text was shortened, so any other field that differs still makes the reminder a
    // changed one. A text of 60 characters that kept its first 51 counts as cut.
    if (expected == after.reminders[i]) {
      ++cut;
    } else {
      ++changed;
    }
  }
  if (cut > 0) {
    out.Intended(ChangeKind::kRemindersCut, "reminders",
                 std::to_string(cut) + " reminder texts cut to the 51 characters version 3 holds",
                 cut);
  }
  if (changed > 0)
    out.Unexplained("reminders", std::to_string(changed) + " reminders changed", changed);
}

std::string ItemWhere(const InventoryItemSummary& i) {
  return "inventory, item " + std::to_string(i.groupNo) + ":" + std::to_string(i.itemNo) + " \"" +
         i.textA + "\"";
}

// Compares whole items, so an item with any compared field altered is not found.
bool Contains(const std::vector<InventoryItemSummary>& items, const InventoryItemSummary& item) {
  for (const InventoryItemSummary& i : items) {
    if (i == item) return true;
  }
  return false;
}

void Inventory(const Summary& before, const Summary& after, const UpgradeLog& log,
               Differences& out) {
  // Tells only that the groups differ, without naming which; items without a group are matched one
  // by one below.
  if (before.inventory != after.inventory) {
    out.Unexplained("inventory", std::to_string(before.inventory.size()) +
                                     " groups with their items became " +
                                     std::to_string(after.inventory.size()) + ", or changed");
  }
  const bool keptFile = FileExists(JoinPath(after.dataDir, kItemsKeptAs));
  for (const InventoryItemSummary& item : before.inventoryWithoutGroup) {
    // Still without a group on the later side, so nothing happened to it.
    if (Contains(after.inventoryWithoutGroup, item)) continue;
    // The text must be worded just as the log has it, with the item's own textA and group number,
    // so that each item is tied to its own line.
    const std::optional<LogLine> line =
        log.Find("Item <" + item.textA + "> of " + kItemsFile + " names the group " +
                 std::to_string(item.groupNo) + ", which TB.IN1 lacks, and is not converted");
    // Needs both the kept file on disk and the log line about it: a log entry alone does not show
    // that the data is still there.
    const bool kept = keptFile && log.Find(std::string("File ") + kItemsFile +
                                           " was not deleted: it is kept as " + kItemsKeptAs);
    // If either proof is lacking, the item counts as lost.
    if (line && kept) {
      out.Intended(ChangeKind::kInventoryKept, ItemWhere(item),
                   std::string("of a group the inventory lacks: not converted, kept in version 3 "
                               "in ") +
                       kItemsKeptAs,
                   1, line);
    } else {
      out.Unexplained(ItemWhere(item), "of a group the inventory lacks, is gone");
    }
  }
  // The reverse look finds items that only the later side has; no conversion accounts for these,
  // so the log is not asked.
  for (const InventoryItemSummary& item : after.inventoryWithoutGroup) {
    if (!Contains(before.inventoryWithoutGroup, item)) {
      out.Unexplained(ItemWhere(item), "appeared, of a group the inventory lacks");
    }
  }
}

}  // namespace

// Only the inventory needs the log; cut reminders are recognised from the texts themselves.
void CompareDataDirectory(const Summary& before, const Summary& after, const UpgradeLog& log,
                          Differences& out) {
  Phone(before, after, out);
  Reminders(before, after, out);
  Inventory(before, after, log, out);
}

}  // namespace tb::dump
