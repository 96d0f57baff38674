/*
 * Opens, reads and retires the version-3 record files for the converters. A converter takes the
 * record count from OpenOldFile, reads that many records in order with ReadOldRecord, then hands
 * over one file to RetireOldFile or a pair to RetireOldFiles. Failures to open, read or delete a
 * single file are logged through CheckLogIo.
 */
#include "upgrade34/old_files.h"

#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/deletion_list.h"

namespace tb {

bool OpenOldFile(RecordFile& file, const std::string& name, uint32_t recordLength,
                 uint32_t& records) {
  records = 0;
  int code = file.Open(name, recordLength, FileAccess::kReadOnly);
  // `code` keeps the first failure, so the one check below covers both the open and the count.
  if (code == kOk) code = file.Size(records);
  CheckLogIo(code, name);
  if (code != kOk) return false;
  ReportPartialRecord(file, name, recordLength);
  return true;
}

void ReportPartialRecord(RecordFile& file, const std::string& name, uint32_t recordLength) {
  uint64_t bytes = 0;
  if (file.ByteSize(bytes) != kOk) return;
  // With records of 100 bytes, a file of 250 bytes leaves 50 here, and the warning names those 50.
  const uint64_t partial = bytes % recordLength;
  if (partial == 0) return;
  LogMessage(name + " ends in a partial record of " + std::to_string(partial) +
                 (partial == 1 ? " byte" : " bytes") + ", which is not converted",
             kLogWarning);
}

bool ReadOldRecord(RecordFile& file, const std::string& name, void* record) {
  int code = file.Read(record);
  CheckLogIo(code, name);
  return code == kOk;
}

void RetireOldFile(RecordFile& file, const std::string& name, bool complete) {
  (void)file.Close();  // read only: a failed close loses nothing
  if (!complete) {
    LogMessage("File " + name + " was not deleted", kLogComment);
    return;
  }
  CheckLogIo(DeleteFile(name), name);
}

namespace {

// A kept name already in the directory is someone else's file, which is not written over.
bool KeptNameTaken(const std::string& name) {
  if (!FileExists(KeptName(name))) return false;
  LogMessage("Cannot rename " + name + " to " + KeptName(name), kLogError);
  return true;
}

}  // namespace

void RetireOldFiles(RecordFile& first, const std::string& firstName, RecordFile& second,
                    const std::string& secondName, Retirement retirement) {
  (void)first.Close();  // read only: a failed close loses nothing
  (void)second.Close();
  const bool setAside = retirement == Retirement::kSetAside;
  std::vector<ListedFile> files =
      setAside ? std::vector<ListedFile>{FileToKeep(firstName), FileToKeep(secondName)}
               : std::vector<ListedFile>{FileToDelete(firstName), FileToDelete(secondName)};
  // The order matters: the list is written last, so with kKeep or a taken kept name no list is
  // left on disk for a later run to carry out.
  if (retirement == Retirement::kKeep || (setAside && KeptNameTaken(firstName)) ||
      (setAside && KeptNameTaken(secondName)) || !WriteDeletionList(files)) {
    for (const std::string* name : {&firstName, &secondName}) {
      LogMessage("File " + *name + " was not deleted", kLogComment);
    }
    return;
  }
  if (setAside) {
    // Logged once the list is written but before DeleteListedFiles acts on it.
    LogKeptFile(firstName);
    LogKeptFile(secondName);
  }
  DeleteListedFiles(files);
}

}  // namespace tb
