#include <string>
#include <vector>

#include "data/inventory.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/keyed_output.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/old_files.h"

namespace tb {
namespace {

const std::string kGroupsName(kInventoryGroupsFileName);
const std::string kItemsName(kInventoryItemsFileName);

InventoryGroupRecV4 GroupV4(const InventoryGroupRecV3& group, uint32_t position) {
  InventoryGroupRecV4 record;
  record.GroupNo = group.GroupNo;
  record.ItemNo = 0;
  record.GroupName.Assign(group.GroupName.View());
  record.GroupPosition = static_cast<uint8_t>(position);
  record.GroupSetting = group.GroupSetting;
  return record;
}

// Field by field, so that a stored text length above its capacity is clamped.
InventoryItemRecV4 ItemV4(const InventoryItemRecV3& item) {
  InventoryItemRecV4 record;
  InventoryItemRecV3& to = record.Item;
  to.GroupNo = item.GroupNo;
  to.ItemNo = item.ItemNo;
  to.TextA.Assign(item.TextA.View());
  to.TextB.Assign(item.TextB.View());
  to.TextC.Assign(item.TextC.View());
  to.TextD.Assign(item.TextD.View());
  to.ItemBlock = item.ItemBlock;
  to.ValueA = item.ValueA;
  to.ItemWord = item.ItemWord;
  to.ValueB = item.ValueB;
  to.ValueC = item.ValueC;
  to.Note.Assign(item.Note.View());
  return record;
}

// TB.IN2 is read once; every group then takes its items from memory, in file order. False when
// a read failed (the items before it are kept).
bool ReadItems(RecordFile& file, uint32_t count, std::vector<InventoryItemRecV3>& items) {
  items.resize(count);
  for (uint32_t j = 0; j < count; ++j) {
    if (!ReadOldRecord(file, kItemsName, &items[j])) {
      items.resize(j);
      return false;
    }
  }
  return true;
}

// Each group of TB.IN1 in order, followed by its items; false when a group could not be read.
// `placed` tells, per item, whether some group took it.
bool WriteGroups(RecordFile& groups, uint32_t count, const std::vector<InventoryItemRecV3>& items,
                 KeyedFileSet& set, std::vector<bool>& placed) {
  placed.assign(items.size(), false);
  for (uint32_t i = 0; i < count; ++i) {
    InventoryGroupRecV3 group;
    if (!ReadOldRecord(groups, kGroupsName, &group)) return false;
    AddRec(Keyed34(), set.FileHandle, set.CurRef, GroupV4(group, i + 1));
    for (uint32_t j = 0; j < items.size(); ++j) {
      if (items[j].GroupNo != group.GroupNo) continue;
      ConsoleWrite("\r[" + std::to_string(i) + "]  (" + std::to_string(j) + ")");
      AddRec(Keyed34(), set.FileHandle, set.CurRef, ItemV4(items[j]));
      placed[j] = true;
    }
  }
  return true;
}

// An item of a group that TB.IN1 lacks has no place in version 4: it is named in the log, and
// false keeps both version-3 files (set aside), so that it is not lost.
bool EveryItemPlaced(const std::vector<InventoryItemRecV3>& items,
                     const std::vector<bool>& placed) {
  bool every = true;
  for (size_t j = 0; j < items.size(); ++j) {
    if (placed[j]) continue;
    LogMessage("Item <" + items[j].TextA.Str() + "> of " + kItemsName + " names the group " +
                   std::to_string(items[j].GroupNo) + ", which " + kGroupsName +
                   " lacks, and is not converted",
               kLogWarning);
    every = false;
  }
  return every;
}

}  // namespace

void ConvertInventoryV4() {
  if (!FileExists(kGroupsName) || !FileExists(kItemsName)) {
    LogMessage("Cannot find Inventory files", kLogComment);
    return;
  }
  LogMessage("Processing Inventory", kLogComment);

  RecordFile groups, itemsFile;
  uint32_t groupCount = 0, itemCount = 0;
  if (!OpenOldFile(groups, kGroupsName, sizeof(InventoryGroupRecV3), groupCount) ||
      !OpenOldFile(itemsFile, kItemsName, sizeof(InventoryItemRecV3), itemCount)) {
    return;
  }
  KeyedFileSet& set = Sets34().InventorySet;
  if (!MakeKeyedFile(set.FileHandle, std::string(kInventoryV4FileName), set.RecLen)) return;
  std::vector<InventoryItemRecV3> items;
  const bool allRead = ReadItems(itemsFile, itemCount, items);
  std::vector<bool> placed;
  Retirement retirement = Retirement::kKeep;
  if (WriteGroups(groups, groupCount, items, set, placed)) {
    const bool everyPlaced = EveryItemPlaced(items, placed);
    if (allRead) retirement = everyPlaced ? Retirement::kDelete : Retirement::kSetAside;
  }
  FinishKeyedFile(set.FileHandle);
  RetireOldFiles(groups, kGroupsName, itemsFile, kItemsName, retirement);
  LogMessage("Done with Inventory", kLogComment);
}

}  // namespace tb
