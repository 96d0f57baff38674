// The version-3 record files that a converter reads once and, when every record came through,
// deletes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace tb {

// Opens `name` for reading with records of `recordLength` bytes and takes its record count.
// A failure is logged through CheckLogIo and gives false: the converter then leaves the file
// alone. A trailing partial record is not converted; a warning says so.
bool OpenOldFile(RecordFile& file, const std::string& name, uint32_t recordLength,
                 uint32_t& records);

// Warns when `file` (open with records of `recordLength` bytes) ends in a partial record, which
// no converter takes: "<name> ends in a partial record of N bytes, which is not converted".
void ReportPartialRecord(RecordFile& file, const std::string& name, uint32_t recordLength);

// Reads the next record; a failure is logged through CheckLogIo and gives false.
bool ReadOldRecord(RecordFile& file, const std::string& name, void* record);

// Closes the file and deletes it when `complete`, checking the delete with CheckLogIo: a file
// left behind would be converted again by a later run, over the newer version-4 file. When not
// complete the file stays and the log says so.
void RetireOldFile(RecordFile& file, const std::string& name, bool complete);

// What becomes of the two version-3 files of a conversion once its version-4 files are written.
enum class Retirement {
  kDelete,    // every record came through
  kSetAside,  // every record was read, but some have no place in version 4
  kKeep,      // a record could not be read: the next run converts the files again
};

// Closes the two files of one conversion and, as `retirement` says, deletes them, renames them to
// their kept names (KeptName, deletion_list.h) or leaves them, the log saying which. Deleting and
// renaming go through a deletion list: a run stopped between the two files leaves the list, and
// the next run finishes it instead of leaving the second file where a conversion would take it.
// When the list cannot be written, or a kept name is taken, both files stay.
void RetireOldFiles(RecordFile& first, const std::string& firstName, RecordFile& second,
                    const std::string& secondName, Retirement retirement);

}  // namespace tb
