// The keyed-file sets of upgrade34: each keyed data file of version 4 with its index, its current
// key and data reference, and the record and key lengths every converter takes from here.
//
//   set          data file       record  index file     key
//   register     Register.Fil        73  (none written)  10
//   categories   Category.Fil        32  Category.Idx     2
//   bills        Bills.Fil           51  Bills.Idx        6
//   phone        Tb_Phon1.Fil        68  Tb_Phone.Idx    23
//   reminders    Tb_Remin.Fil        68  Tb_Remin.Idx     5
//   inventory    Tb_Inven.Fil       163  Tb_Inven.Idx     2
//
// The keyed data files written without a set have their lengths here too. Of the index files only
// Category.Idx is ever written (category_index.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "isam/index_file.h"
#include "isam/keyed_file.h"
#include "isam/keyed_layer.h"

namespace tb {

constexpr uint16_t kRegisterRecLen = 73;
constexpr uint16_t kRegisterKeyLen = 10;
constexpr uint16_t kCategoryRecLen = 32;
constexpr uint16_t kCategoryKeyLen = 2;
constexpr uint16_t kBillsRecLen = 51;
constexpr uint16_t kBillsKeyLen = 6;
constexpr uint16_t kPhoneRecLen = 68;
constexpr uint16_t kPhoneKeyLen = 23;
constexpr uint16_t kReminderRecLen = 68;
constexpr uint16_t kReminderKeyLen = 5;
constexpr uint16_t kInventoryRecLen = 163;
constexpr uint16_t kInventoryKeyLen = 2;

// Keyed data files without a set.
constexpr uint16_t kPhoneLinesRecLen = 36;  // Tb_Phon2.Fil
constexpr uint16_t kAccountLogRecLen = 78;  // Acc_Log.Fil
constexpr uint16_t kSummaryRecLen = 148;    // Summary.Fil and Summary.Tot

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
