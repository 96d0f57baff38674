// Keyed data files: fixed-length records numbered from 0, where record 0 is a header and free
// records form a chain that later additions reuse. Index files are keyed data files too, whose
// records are tree pages (index_file.h).
//
// The layout of record 0 and of the free chain is in keyed_format.h.
//
// Every operation succeeds, or reports KeyedOK = false for the two expected failures (a file that
// cannot be created or opened), or stops the program through the layer's fatal error report
// (keyed_error.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/little_endian.h"
#include "isam/keyed_format.h"
#include "isam/keyed_layer.h"
#include "platform/files.h"

namespace tb {

// The handle of an open keyed data file. The header fields live here while the file is open;
// record 0 on disk is rewritten only by MakeFile, FlushFile and CloseFile.
struct KeyedFileRec {
  RecordFile FileVar;
  std::string FileName;  // as bound by MakeFile or OpenFile, for error reports
  int32_t FreeHead = kNoFreeRecord;
  int32_t FreeCount = 0;
  int32_t RootPage = 0;
  uint16_t RecLen = 0;
  int32_t RecCount = 0;  // records in the file, record 0 and free records included
};

// Creates (or truncates) the file and writes record 0. KeyedOK = created; when the file cannot be
// created nothing is reported and KeyedStatus stays 0. A length outside 14..260 is fatal.
void MakeFile(KeyedLayer& layer, KeyedFileRec& file, std::string_view name, int recLen);
// Opens an existing file and loads record 0. KeyedOK = opened; on failure KeyedStatus holds the
// platform's code and nothing is reported. A length outside 14..260 or other than the stored
// one, or a damaged free chain, is fatal.
void OpenFile(KeyedLayer& layer, KeyedFileRec& file, std::string_view name, int recLen);
// Writes record 0 and closes.
void CloseFile(KeyedLayer& layer, KeyedFileRec& file);
// Writes record 0 and makes the file's data and length durable.
void FlushFile(KeyedLayer& layer, KeyedFileRec& file);
// Stores `record` in a new record, the first of the free chain if there is one, and returns its
// number in `recNo`.
void AddRec(KeyedLayer& layer, KeyedFileRec& file, int32_t& recNo,
            std::span<const std::byte> record);
// Reads record `recNo` into the first RecLen bytes of `record`.
void GetRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo, std::span<std::byte> record);
// Writes the first RecLen bytes of `record` as record `recNo`. A write at FileRecCount extends
// the file without counting the record: only AddRec counts records.
void PutRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo,
            std::span<const std::byte> record);
inline int32_t FileRecCount(const KeyedFileRec& file) { return file.RecCount; }

// The same operations on a record struct or array (its bytes must be at least RecLen). Spans and
// pointers are not records: a span goes to the byte forms above.
template <typename T>
struct IsSpan : std::false_type {};
template <typename T, size_t N>
struct IsSpan<std::span<T, N>> : std::true_type {};
template <typename R>
concept KeyedRecord =
    std::is_trivially_copyable_v<R> && !std::is_pointer_v<R> && !IsSpan<std::remove_cv_t<R>>::value;

// The append path of AddRec, which every converter takes as it fills a new file: inline, so that
// the record struct's copy has its fixed size.
namespace keyed_append {

// A record of `recordBytes` can only go at the end of the file: no free record to take, room for
// another record number, a buffer holding a whole record.
inline bool CanAppend(const KeyedFileRec& file, size_t recordBytes) {
  return file.FreeHead == kNoFreeRecord && file.RecCount != std::numeric_limits<int32_t>::max() &&
         recordBytes >= file.FileVar.RecordLength();
}

// The seek and the write of PutRec: 0, or the status its checks stop on (the seek's own code, or
// kDiskWriteError for a write that failed). A record number below 0 names no record.
template <typename T>
int WriteRecordStatus(KeyedFileRec& file, int32_t recNo, const T* record) {
  if (recNo < 0) return kDiskWriteError;
  if (const int code = file.FileVar.Seek(static_cast<uint32_t>(recNo))) return code;
  return file.FileVar.Write(record) == kOk ? kOk : kDiskWriteError;
}

// Stops on the failure of an appending AddRec as the general path reports it: from inside PutRec
// inside AddRec.
[[noreturn]] void StopAppending(KeyedLayer& layer, const KeyedFileRec& file, int32_t recNo,
                                int status);

// What AddRec and its PutRec do for a record that CanAppend, without naming the two operations
// on the way: the names are read only by an error report, and StopAppending takes them first.
template <typename T>
void AppendRec(KeyedLayer& layer, KeyedFileRec& file, int32_t& recNo, const T* record) {
  recNo = file.RecCount++;
  layer.KeyedStatus = WriteRecordStatus(file, recNo, record);
  if (layer.KeyedStatus != 0) StopAppending(layer, file, recNo, layer.KeyedStatus);
}

}  // namespace keyed_append

// Inline into its caller whole: a converter appends in a loop, and a call of its own would save
// and restore the loop's registers for every record.
template <KeyedRecord Record>
[[gnu::always_inline]] inline void AddRec(KeyedLayer& layer, KeyedFileRec& file, int32_t& recNo,
                                          const Record& record) {
  if (keyed_append::CanAppend(file, sizeof record)) {
    keyed_append::AppendRec(layer, file, recNo, &record);
  } else {
    AddRec(layer, file, recNo, std::as_bytes(std::span(&record, 1)));
  }
}
template <KeyedRecord Record>
void GetRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo, Record& record) {
  GetRec(layer, file, recNo, std::as_writable_bytes(std::span(&record, 1)));
}
template <KeyedRecord Record>
void PutRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo, const Record& record) {
  PutRec(layer, file, recNo, std::as_bytes(std::span(&record, 1)));
}

// The steps that index files share with data files.
//
// Writes a fresh record 0 (empty chain, root 0, `recLen`) and sets RecCount to 1, KeyedOK true.
void InitHeader(KeyedLayer& layer, KeyedFileRec& file, int recLen);
// Loads record 0 into the handle and the record count from the file's length.
void ReadHeader(KeyedLayer& layer, KeyedFileRec& file);
// Checks the free chain loaded by ReadHeader: FreeCount links, each to a record inside the file
// met once, ending in -1. Fatal kFreeChainDamaged otherwise.
void CheckFreeChain(KeyedLayer& layer, KeyedFileRec& file);
// The number for a new record: the head of the free chain (whose link becomes the new head), or
// the end of the file.
int32_t TakeRecNumber(KeyedLayer& layer, KeyedFileRec& file);

}  // namespace tb
