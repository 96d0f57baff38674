/*
 * Stores fixed-length records in a file whose free list and record count are kept in the handle
 * while it is open. Every transfer of a record goes through GetRec, PutRec or the append path, and
 * each step puts its result in layer.KeyedStatus, where a check stops the program if it is not 0.
 * Header and free-link transfers share layer.WorkBuffer, so its contents must be used before the
 * next such transfer. OpenFile checks the length, the header and the free chain in that order, and
 * the header goes back to disk only through WriteHeader.
 */
#include "isam/keyed_file.h"

#include <algorithm>
#include <limits>

#include "isam/keyed_error.h"
#include "isam/keyed_status.h"

namespace tb {
namespace {

// The platform takes record lengths of 1 and more; a length the layer refuses still gets its file
// created or opened first, as the checks come after.
uint32_t PlatformRecordLength(int recLen) { return static_cast<uint32_t>(std::max(recLen, 1)); }

// Sets a status only for a bad length, so KeyedStatus must be 0 on entry; an older status would
// stop the program here.
void CheckRecordLength(KeyedLayer& layer, const KeyedFileRec& file, int recLen) {
  if (recLen > MaxDataRecSize) layer.KeyedStatus = kRecordTooLarge;
  if (recLen < MinDataRecSize) layer.KeyedStatus = kRecordTooSmall;
  CheckKeyedStatus(layer, file, 0);
}

// Binds the name to a cleared handle. Clearing closes a file the handle still had open.
void ResetHandle(KeyedFileRec& file, std::string_view name, int recLen) {
  file = KeyedFileRec{};
  file.FileName = std::string(name);
  // Clamped because a plain cast would wrap: 65556 would be kept as 20. The length checks use the
  // caller's int, not this field.
  file.RecLen = static_cast<uint16_t>(std::clamp(recLen, 0, 0xFFFF));
}

// If a record is longer than the work buffer the span comes out short, and GetRec or PutRec stops
// on it instead of running past the buffer.
std::span<std::byte> WorkRecord(KeyedLayer& layer, const KeyedFileRec& file) {
  const size_t length = std::min<size_t>(file.FileVar.RecordLength(), layer.WorkBuffer.size());
  return std::as_writable_bytes(std::span(layer.WorkBuffer)).first(length);
}

int32_t ReadLink(const KeyedLayer& layer) { return FreeLinkOf(layer.WorkBuffer); }

// Record 0 is the header and can never be free: with RecCount 9 the valid numbers are 1 to 8.
bool InsideFile(const KeyedFileRec& file, int32_t recNo) {
  return recNo >= 1 && recNo < file.RecCount;
}

void WriteHeader(KeyedLayer& layer, KeyedFileRec& file) {
  HeaderToBytes({file.FreeHead, file.FreeCount, file.RootPage, file.RecLen}, layer.WorkBuffer);
  PutRec(layer, file, 0, WorkRecord(layer, file));
}

}  // namespace

void GetRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo, std::span<std::byte> record) {
  KeyedOpScope op(layer, "GetRec");
  // Read gets a bare pointer and fills a whole record, so the buffer's size has to be checked
  // before it.
  if (record.size() < file.FileVar.RecordLength()) {
    StopOnKeyedStatus(layer, file, kRecordBufferTooShort, recNo);
  }
  // A record number below 0 names no record: nothing can be read there.
  layer.KeyedStatus = recNo < 0 ? kDiskReadError : file.FileVar.Seek(static_cast<uint32_t>(recNo));
  CheckKeyedStatus(layer, file, recNo);
  // A failed seek keeps the platform's own code, while any failed read becomes kDiskReadError,
  // including one past the end of the file.
  layer.KeyedStatus = file.FileVar.Read(record.data()) == kOk ? kOk : kDiskReadError;
  CheckKeyedStatus(layer, file, recNo);
}

void PutRec(KeyedLayer& layer, KeyedFileRec& file, int32_t recNo,
            std::span<const std::byte> record) {
  KeyedOpScope op(layer, "PutRec");
  if (record.size() < file.FileVar.RecordLength()) {
    StopOnKeyedStatus(layer, file, kRecordBufferTooShort, recNo);
  }
  layer.KeyedStatus = keyed_append::WriteRecordStatus(file, recNo, record.data());
  CheckKeyedStatus(layer, file, recNo);
}

void InitHeader(KeyedLayer& layer, KeyedFileRec& file, int recLen) {
  file.FreeHead = kNoFreeRecord;
  file.FreeCount = 0;
  file.RootPage = 0;
  file.RecLen = static_cast<uint16_t>(recLen);
  WriteHeader(layer, file);
  // The header counts as a record, so the first record added gets number 1.
  file.RecCount = 1;
  layer.KeyedOK = true;
}

void ReadHeader(KeyedLayer& layer, KeyedFileRec& file) {
  GetRec(layer, file, 0, WorkRecord(layer, file));
  // Decoded at once, since CheckFreeChain reads its links into the same buffer.
  const HeaderRec header = HeaderFromBytes(layer.WorkBuffer);
  file.FreeHead = header.FreeHead;
  file.FreeCount = header.FreeCount;
  file.RootPage = header.RootPage;
  file.RecLen = header.RecLen;
  uint32_t records = 0;
  layer.KeyedStatus = file.FileVar.Size(records);
  CheckKeyedStatus(layer, file, 0);
  // Record numbers are signed: a count of 3000000000 is held at 2147483647 instead of turning
  // negative, and TakeRecNumber then refuses to grow the file.
  file.RecCount = static_cast<int32_t>(
      std::min<uint32_t>(records, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

void CheckFreeChain(KeyedLayer& layer, KeyedFileRec& file) {
  const HeaderRec header{file.FreeHead, file.FreeCount, file.RootPage, file.RecLen};
  if (!FreeChainFits(header, file.RecCount)) StopOnKeyedStatus(layer, file, kFreeChainDamaged, 0);
  const FreeChainWalk walk = WalkFreeChain(file.FreeHead, file.RecCount, file.FreeCount,
                                           [&](int32_t recNo, int32_t& link) {
                                             GetRec(layer, file, recNo, WorkRecord(layer, file));
                                             link = ReadLink(layer);
                                             // There is no failure to pass on to the walk, as
                                             // GetRec stops the program itself.
                                             return true;
                                           });
  // Both tests are needed: a chain 7 -> end under a count of 2 ends properly but is one record
  // short.
  if (walk.end == FreeChainEnd::kEnd &&
      static_cast<int64_t>(walk.records.size()) == file.FreeCount) {
    return;
  }
  // Named: the record holding the link that is wrong (0: the header).
  StopOnKeyedStatus(layer, file, kFreeChainDamaged, walk.records.empty() ? 0 : walk.records.back());
}

// Changes only the handle; record 0 on disk keeps the old chain and count until the next FlushFile
// or CloseFile.
int32_t TakeRecNumber(KeyedLayer& layer, KeyedFileRec& file) {
  if (file.FreeHead == kNoFreeRecord) {
    if (file.RecCount == std::numeric_limits<int32_t>::max()) {
      StopOnKeyedStatus(layer, file, kDiskWriteError, file.RecCount);
    }
    return file.RecCount++;
  }
  // The chain was checked when the file was opened; these checks keep a record the caller wrote
  // over a free one from turning an in-use record or the header into a "free" one.
  const int32_t recNo = file.FreeHead;
  if (!InsideFile(file, recNo) || file.FreeCount <= 0) {
    StopOnKeyedStatus(layer, file, kFreeChainDamaged, 0);
  }
  // The link lies in the free record itself, so it must be read before the caller writes the new
  // data there.
  GetRec(layer, file, recNo, WorkRecord(layer, file));
  const int32_t next = ReadLink(layer);
  const bool lastFree = file.FreeCount == 1;
  // The link must be the end mark exactly when this is the last free record. For 7 -> 3 -> end
  // with count 2, taking 7 finds link 3 and passes; a 0 there would stop, naming record 7.
  if (next == recNo || (next == kNoFreeRecord) != lastFree ||
      (next != kNoFreeRecord && !InsideFile(file, next))) {
    StopOnKeyedStatus(layer, file, kFreeChainDamaged, recNo);
  }
  file.FreeHead = next;
  --file.FreeCount;
  return recNo;
}

void keyed_append::StopAppending(KeyedLayer& layer, const KeyedFileRec& file, int32_t recNo,
                                 int status) {
  // Enters both names late so that the report finds them: under AddKey the depth becomes three,
  // and PutRec is named with AddKey as the cause.
  KeyedOpScope add(layer, "AddRec");
  KeyedOpScope put(layer, "PutRec");
  layer.KeyedStatus = status;
  StopWithKeyedStatus(layer, file, recNo);
}

void MakeFile(KeyedLayer& layer, KeyedFileRec& file, std::string_view name, int recLen) {
  KeyedOpScope op(layer, "MakeFile");
  // Clears what an earlier call left, such as the code of a failed OpenFile, which
  // CheckRecordLength would otherwise stop on.
  layer.KeyedStatus = 0;
  ResetHandle(file, name, recLen);
  layer.KeyedOK = file.FileVar.Create(name, PlatformRecordLength(recLen)) == kOk;
  if (!layer.KeyedOK) return;
  CheckRecordLength(layer, file, recLen);
  InitHeader(layer, file, recLen);
}

void OpenFile(KeyedLayer& layer, KeyedFileRec& file, std::string_view name, int recLen) {
  KeyedOpScope op(layer, "OpenFile");
  ResetHandle(file, name, recLen);
  layer.KeyedStatus = file.FileVar.Open(name, PlatformRecordLength(recLen));
  layer.KeyedOK = layer.KeyedStatus == kOk;
  if (!layer.KeyedOK) return;
  CheckRecordLength(layer, file, recLen);
  ReadHeader(layer, file);
  // ReadHeader has replaced RecLen with the stored length. This comes before the chain check,
  // which would read links at the wrong places under another length.
  if (file.RecLen != recLen) StopOnKeyedStatus(layer, file, kDataRecLenMismatch, 0);
  CheckFreeChain(layer, file);
}

void CloseFile(KeyedLayer& layer, KeyedFileRec& file) {
  KeyedOpScope op(layer, "CloseFile");
  // Must come before Close, because the current chain and root exist only in the handle.
  WriteHeader(layer, file);
  layer.KeyedStatus = file.FileVar.Close();
  CheckKeyedStatus(layer, file, 0);
}

void FlushFile(KeyedLayer& layer, KeyedFileRec& file) {
  KeyedOpScope op(layer, "FlushFile");
  // Written before Commit so that the commit covers the header too.
  WriteHeader(layer, file);
  layer.KeyedStatus = file.FileVar.Commit();
  CheckKeyedStatus(layer, file, 0);
}

void AddRec(KeyedLayer& layer, KeyedFileRec& file, int32_t& recNo,
            std::span<const std::byte> record) {
  // A buffer that is too short also fails this test, and PutRec below then stops on it.
  if (keyed_append::CanAppend(file, record.size())) {
    keyed_append::AppendRec(layer, file, recNo, record.data());
    return;
  }
  KeyedOpScope op(layer, "AddRec");
  recNo = TakeRecNumber(layer, file);
  PutRec(layer, file, recNo, record);
}

}  // namespace tb
