/*
 * Tells whether a file's first bytes pass as a keyed header, and shows record 0 and the free chain
 * of such a file. ShowKeyedContainer prints the header fields, then hands the same header to
 * ReportFreeChain, which flags the free records and gives back the chain for printing. Faults go
 * to the view's report and do not stop the output, except when too few bytes are left to form a
 * header. The flags returned let the record loops tell free records from data.
 */
#include "tools/tbdump/keyed.h"

#include <span>
#include <string>

namespace tb::dump {

namespace {

// The free chain from the header on: the records it visits, in order; what stopped it, if
// anything but its end, goes to the report.
void ReportFreeChain(View& view, const HeaderRec& header, std::vector<bool>& isFree,
                     std::vector<int32_t>& chain) {
  const uint32_t records = view.source.Records();
  std::vector<uint8_t> buffer(view.source.RecordLength());
  const FreeChainWalk walk =
      WalkFreeChain(header.FreeHead, records, records, [&](int32_t recNo, int32_t& link) {
        if (!view.source.ReadRaw(static_cast<uint32_t>(recNo), buffer.data())) return false;
        link = FreeLinkOf(buffer);
        return true;
      });
  chain = walk.records;
  // Flagged before the end of the walk is looked at, so the records reached before a break still
  // count as free.
  for (int32_t recNo : chain) isFree[static_cast<size_t>(recNo)] = true;
  switch (walk.end) {
    case FreeChainEnd::kOutside:
      // With 10 records the range reads 1..9, record 0 being the header. The test for 0 keeps the
      // unsigned subtraction from wrapping in an empty file.
      view.report.Problem("the free chain " + std::string(chain.empty() ? "starts" : "goes on") +
                          " at record " + std::to_string(walk.link) +
                          ", outside the file's records 1.." +
                          std::to_string(records > 0 ? records - 1 : 0));
      return;
    case FreeChainEnd::kLoop:
      view.report.Problem("the free chain loops back to record " + std::to_string(walk.link));
      return;
    case FreeChainEnd::kUnreadable:
      view.report.Problem("free record " + std::to_string(walk.link) + " cannot be read");
      return;
    case FreeChainEnd::kEnd:
    case FreeChainEnd::kLimit:  // no chain of distinct records inside the file is that long
      break;
  }
  // Reached only when the chain did not break off; a broken chain has returned above, as its
  // length would only repeat the same fault.
  if (static_cast<int64_t>(chain.size()) != header.FreeCount) {
    view.report.Problem("the free chain holds " + std::to_string(chain.size()) +
                        " records, the header's FreeCount says " +
                        std::to_string(header.FreeCount));
  }
}

std::string ChainText(const std::vector<int32_t>& chain) {
  if (chain.empty()) return "empty";
  std::string text;
  // At most 20 numbers are written: 7 and 3 give "7 -> 3 -> end", while 25 records give 20 numbers
  // and "... (25 records)".
  const size_t shown = chain.size() < 20 ? chain.size() : 20;
  for (size_t i = 0; i < shown; ++i) text += std::to_string(chain[i]) + " -> ";
  return text +
         (shown < chain.size() ? "... (" + std::to_string(chain.size()) + " records)" : "end");
}

}  // namespace

bool LooksKeyed(const uint8_t* head, size_t size, uint64_t fileBytes, uint32_t recordLength) {
  return CheckKeyedHeader(std::span(head, size), fileBytes, recordLength).fault ==
         KeyedHeaderFault::kNone;
}

std::vector<bool> ShowKeyedContainer(View& view) {
  const uint32_t records = view.source.Records();
  std::vector<bool> isFree(records, false);
  std::vector<uint8_t> record0(view.source.RecordLength());
  const bool whole = records > 0 && view.source.ReadRaw(0, record0.data());
  if (!whole) {
    view.report.Problem("the file has no whole keyed-file header (record 0)");
    // With too few bytes for the header fields no record is flagged. Otherwise record0 shrinks to
    // just those fields, so the check for bytes after them finds nothing to look at.
    if (view.head.size() < sizeof(HeaderRec)) return isFree;
    record0.assign(view.head.begin(),
                   view.head.begin() + sizeof(HeaderRec));  // what there is of it
  }
  const HeaderRec header = HeaderFromBytes(record0);
  view.out << "Keyed-file header (record 0):\n";
  Field(view.out, "FreeHead", std::to_string(header.FreeHead));
  Field(view.out, "FreeCount", std::to_string(header.FreeCount));
  Field(view.out, "RootPage", std::to_string(header.RootPage));
  Field(view.out, "RecLen", std::to_string(header.RecLen));
  // A wrong RecLen is reported only: the chain is still walked, with the record length of the
  // view's source.
  if (header.RecLen != view.source.RecordLength()) {
    view.report.Problem("record 0 is no keyed-file header: its RecLen is " +
                        std::to_string(header.RecLen) + ", not the " +
                        std::to_string(view.source.RecordLength()) +
                        " bytes of the records of a version-4 " + view.kind.what);
  }
  for (size_t i = sizeof(HeaderRec); i < record0.size(); ++i) {
    if (record0[i] != 0) {
      view.report.Problem("record 0 holds bytes other than 0 after its header fields (at byte " +
                          std::to_string(i) + ")");
      break;
    }
  }
  std::vector<int32_t> chain;
  ReportFreeChain(view, header, isFree, chain);
  Field(view.out, "free chain", ChainText(chain));
  view.out << '\n';
  return isFree;
}

}  // namespace tb::dump
