#include <string>

#include "data/bills.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/keyed_output.h"
#include "upgrade34/keyed_sets.h"
#include "upgrade34/old_files.h"

namespace tb {
namespace {

const std::string kName(kBillsFileName);

// The version-4 file is written under a work name and takes the old file's place only once it
// is complete and durable: until then Bills.Fil is the untouched version-3 file.
const std::string kWorkName = "Bills.New";

bool AlreadyKeyed() { return IsConvertedKeyedFile(kName, Sets34().BillsSet.RecLen); }

// Copies every bill behind a Status of 0; false when a read failed. A stored description length
// above its capacity is cut to it, so that no reader of the new file copies past the field.
bool CopyBills(RecordFile& old, uint32_t count, KeyedFileSet& set) {
  for (uint32_t i = 0; i < count; ++i) {
    BillRecV4 record;
    if (!ReadOldRecord(old, kName, &record.Bill)) return false;
    record.Status = 0;
    record.Bill.Description.length = static_cast<uint8_t>(record.Bill.Description.Length());
    AddRec(Keyed34(), set.FileHandle, set.CurRef, record);
  }
  return true;
}

}  // namespace

bool BillsLeftInVersion3() { return FileExists(kName) && !AlreadyKeyed(); }

void ConvertBillsV4() {
  if (!FileExists(kName)) {
    LogMessage("Cannot find " + kName, kLogComment);
    return;
  }
  if (AlreadyKeyed()) {
    LogMessage("Converted " + kName, kLogComment);
    return;
  }
  LogMessage("Processing Bills", kLogComment);

  RecordFile old;
  uint32_t count = 0;
  if (!OpenOldFile(old, kName, sizeof(BillRecV3), count)) return;
  KeyedFileSet& set = Sets34().BillsSet;
  if (!MakeKeyedFile(set.FileHandle, kWorkName, set.RecLen)) return;
  const bool complete = CopyBills(old, count, set);
  FinishKeyedFile(set.FileHandle);
  (void)old.Close();  // read only: a failed close loses nothing
  if (!complete) {
    DeleteFileIfExists(kWorkName);
    LogMessage(kName + " was left in version 3", kLogComment);
    return;
  }
  ReplaceWithWorkFile(kWorkName, kName, kName);
}

}  // namespace tb
