/*
 * Reads a keyed file whole, cuts it into records and reports what is wrong with the container
 * around them. LoadKeyed checks the header first, since the record length and free chain depend on
 * it, then fills a KeyedContents. CheckFreeChain marks the free records in it, and CheckStatuses
 * relies on those marks, so it runs after the walk. Faults go to the shared CheckReport; the
 * result is empty just when the bytes cannot be read or cut into records.
 */
#include "tools/tbdump/check_keyed.h"

namespace tb::dump {

namespace {

// What is wrong with a header that CheckKeyedHeader turned down, for records of `recLen` bytes.
std::string HeaderFaultText(const KeyedHeaderCheck& check, uint32_t recLen, uint64_t bytes) {
  const HeaderRec& h = check.header;
  switch (check.fault) {
    case KeyedHeaderFault::kNoHeader:
      return "no whole keyed-file header: the file is " + std::to_string(bytes) + " bytes long";
    case KeyedHeaderFault::kRecLen:
      return "the header gives a record length of " + std::to_string(h.RecLen) + ", not " +
             std::to_string(recLen);
    case KeyedHeaderFault::kFreeChain:
      return "the header's free chain (FreeHead " + std::to_string(h.FreeHead) + ", FreeCount " +
             std::to_string(h.FreeCount) + ") does not fit the file's " +
             std::to_string(bytes / recLen) + " records";
    case KeyedHeaderFault::kNotZeroed:
      return "the header record holds bytes other than 0 after its fields";
    case KeyedHeaderFault::kNone:
      break;
  }
  return "";
}

// Follows the free chain as far as it goes. When the header was already found not to fit the
// file (`headerFits` false), what it says is not reported again.
void CheckFreeChain(KeyedContents& file, bool headerFits, CheckReport& report) {
  const int64_t records = static_cast<int64_t>(file.Count());
  // The callback indexes the records without a check of its own, so it relies on the walk staying
  // inside the bound `records`.
  const FreeChainWalk walk =
      WalkFreeChain(file.header.FreeHead, records, records, [&](int32_t recNo, int32_t& link) {
        link = FreeLinkOf(file.records[static_cast<size_t>(recNo)]);
        return true;
      });
  for (int32_t recNo : walk.records) file.isFree[static_cast<size_t>(recNo)] = true;
  // With no record walked the bad link is FreeHead itself, so the fault is put down to record 0,
  // the header.
  const int32_t last = walk.records.empty() ? 0 : walk.records.back();
  if (!headerFits && walk.records.empty()) return;
  switch (walk.end) {
    case FreeChainEnd::kOutside:
      report.Record(file.name, last,
                    "the free chain goes on to record " + std::to_string(walk.link) +
                        ", outside the file's records 1.." + std::to_string(records - 1));
      return;
    case FreeChainEnd::kLoop:
      report.Record(file.name, last,
                    "the free chain loops back to record " + std::to_string(walk.link));
      return;
    case FreeChainEnd::kUnreadable:  // every record is in memory
    case FreeChainEnd::kLimit:       // no chain of distinct records inside the file is longer
    case FreeChainEnd::kEnd:
      break;
  }
  // Reached only when the chain ended properly: a walk of 3 records against a FreeCount of 5 is
  // reported here. A header that did not fit has had its count reported already.
  if (headerFits && static_cast<int64_t>(walk.records.size()) != file.header.FreeCount) {
    report.File(file.name, "the free chain holds " + std::to_string(walk.records.size()) +
                               " records, the header's FreeCount says " +
                               std::to_string(file.header.FreeCount));
  }
}

// Every data record is free or in use (Status 0); index pages carry no Status.
void CheckStatuses(const KeyedContents& file, CheckReport& report) {
  for (size_t recNo = 1; recNo < file.Count(); ++recNo) {
    // InUse is false for a record that is not free just when its Status is not 0.
    if (!file.isFree[recNo] && !file.InUse(static_cast<int64_t>(recNo))) {
      report.Record(file.name, static_cast<int64_t>(recNo),
                    "Status " + std::to_string(FreeLinkOf(file.records[recNo])) +
                        ", but the record is not on the free chain");
    }
  }
}

}  // namespace

std::optional<KeyedContents> LoadKeyed(const FoundFile& found, uint32_t recLen, KeyedKind kind,
                                       CheckReport& report) {
  const std::string& name = found.shown;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(found, report);
  if (!bytes) return std::nullopt;
  const KeyedHeaderCheck check = CheckKeyedHeader(*bytes, bytes->size(), recLen);
  // Without a header of the expected record length the bytes cannot be cut into records, so these
  // two faults end the load. The other faults are reported and the records are still kept.
  if (check.fault == KeyedHeaderFault::kNoHeader || check.fault == KeyedHeaderFault::kRecLen) {
    report.Record(name, 0, HeaderFaultText(check, recLen, bytes->size()));
    return std::nullopt;
  }
  KeyedContents file;
  file.name = name;
  file.header = check.header;
  const bool chainFits = check.fault != KeyedHeaderFault::kFreeChain;
  if (check.fault != KeyedHeaderFault::kNone) {
    report.Record(name, 0, HeaderFaultText(check, recLen, bytes->size()));
  }
  CheckWholeRecords(name, bytes->size(), recLen, report);
  // Only whole records are taken: 250 bytes with a recLen of 100 give records at 0 and 100, and
  // the last 50 bytes go into none.
  for (size_t at = 0; at + recLen <= bytes->size(); at += recLen) {
    file.records.emplace_back(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                              bytes->begin() + static_cast<std::ptrdiff_t>(at + recLen));
  }
  // Must be sized before CheckFreeChain, which sets the flags by record number.
  file.isFree.assign(file.Count(), false);
  CheckFreeChain(file, chainFits, report);
  if (kind == KeyedKind::kData) CheckStatuses(file, report);
  return file;
}

}  // namespace tb::dump
