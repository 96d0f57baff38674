// The keyed-file sets of upgrade34: each keyed data file of version 4 with its index, its current
// key and data reference, and the record and key lengths every converter takes from here. A
// record length is the size of the file's version-4 layout.
//
//   set          data file       record                index file     key
//   register     Register.Fil    RegisterEntryV4       (none written)  10
//   categories   Category.Fil    CategoryRecV4         Category.Idx     2
//   bills        Bills.Fil       BillRecV4             Bills.Idx        6
//   phone        Tb_Phon1.Fil    PhoneEntryRecV4       Tb_Phone.Idx    23
//   reminders    Tb_Remin.Fil    ReminderRecV4         Tb_Remin.Idx     5
//   inventory    Tb_Inven.Fil    InventoryGroupRecV4   Tb_Inven.Idx     2
//                                (and InventoryItemRecV4, of the same size)
//
// The keyed data files written without a set have their lengths here too. Of the index files only
// Category.Idx is ever written (category_index.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"
#include "isam/index_file.h"
#include "isam/keyed_file.h"
#include "isam/keyed_layer.h"

namespace tb {

constexpr uint16_t kRegisterRecLen = sizeof(RegisterEntryV4);
constexpr uint16_t kRegisterKeyLen = 10;
constexpr uint16_t kCategoryRecLen = sizeof(CategoryRecV4);
constexpr uint16_t kCategoryKeyLen = 2;
constexpr uint16_t kBillsRecLen = sizeof(BillRecV4);
constexpr uint16_t kBillsKeyLen = 6;
constexpr uint16_t kPhoneRecLen = sizeof(PhoneEntryRecV4);
constexpr uint16_t kPhoneKeyLen = 23;
constexpr uint16_t kReminderRecLen = sizeof(ReminderRecV4);
constexpr uint16_t kReminderKeyLen = 5;
constexpr uint16_t kInventoryRecLen = sizeof(InventoryGroupRecV4);
static_assert(sizeof(InventoryItemRecV4) == kInventoryRecLen);
constexpr uint16_t kInventoryKeyLen = 2;

// Keyed data files without a set.
constexpr uint16_t kPhoneLinesRecLen = sizeof(PhoneLineRecV4);  // Tb_Phon2.Fil
constexpr uint16_t kAccountLogRecLen = sizeof(AccountV4);       // Acc_Log.Fil
constexpr uint16_t kSummaryRecLen = sizeof(SummaryRecV4);       // Summary.Fil and Summary.Tot

struct KeyedFileSet {
  KeyedFileRec FileHandle;
  uint16_t RecLen = 0;
  KeyIndexRec IndexHandle;
  std::string CurKey;  // at most 23 characters
  uint16_t KeyLen = 0;
  int32_t CurRef = 0;
};

// The keyed-file layer of the run: one for the whole program, started by InitKeyedFiles.
KeyedLayer& Keyed34();

// Every set of the run. The sets hold open handles, so they are made afresh, never copied.
struct KeyedSets34 {
  KeyedFileSet RegisterSet;
  KeyedFileSet CategorySet;
  KeyedFileSet BillsSet;
  KeyedFileSet PhoneSet;
  KeyedFileSet ReminderSet;
  KeyedFileSet InventorySet;
};

KeyedSets34& Sets34();

// Clears every set (a handle still open is dropped unwritten) and gives each its record and key
// length from the table above. The driver calls it once at start-up, before any converter; tests
// call it to start from fresh sets. The layer is left as it is.
void PresetKeyedSets();

}  // namespace tb
