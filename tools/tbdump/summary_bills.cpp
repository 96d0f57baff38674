/*
 * Reads a year's bills file into summaries of one form for all versions, in file order. ReadBills
 * picks the record layout by year.version and FromRecord converts each record. Version 2 has its
 * own reader because its record 0 is a counting header, not a bill.
 */
#include "tools/tbdump/summary_bills.h"

#include <cstdio>
#include <type_traits>
#include <vector>

#include "data/bills.h"
#include "platform/join_path.h"
#include "tools/tbdump/text.h"

namespace tb::dump {

namespace {

template <typename Rec>
BillSummary FromRecord(const Rec& r) {
  BillSummary b;
  b.description = Display(r.Description.View());
  b.dueDate = IsoDate(r.DueDate);
  b.payByDate = IsoDate(r.PayByDate);
  // Decided at compile time, since only version 2 has BCD amounts to convert first.
  if constexpr (std::is_same_v<Rec, BillRecV2>) {
    b.amountDueCents = Cents(BcdToReal(r.AmountDue));
    b.balanceCents = Cents(BcdToReal(r.Balance));
  } else {
    b.amountDueCents = Cents(r.AmountDue);
    b.balanceCents = Cents(r.Balance);
  }
  b.codeA = r.BillCodeA;
  b.codeB = r.BillCodeB;
  b.codeC = r.BillCodeC;
  b.codeD = r.BillCodeD;
  return b;
}

// Record 0 counts the records in use, itself included.
void ReadV2(const std::string& path, std::vector<BillSummary>& out, Problems& problems) {
  std::vector<BillRecV2> records;
  // A file without records means no bills and adds no problem here.
  if (!ReadRecords(path, false, records, problems) || records.empty()) return;
  BillHeaderV2 header;
  std::memcpy(&header, static_cast<const void*>(&records[0]), sizeof header);
  const size_t end = CountedEnd(path, header.BillRecords, records.size(), problems);
  // A count of 4, with that many records present, covers bills 1 to 3.
  for (size_t r = 1; r < end; ++r) out.push_back(FromRecord(records[r]));
}

}  // namespace

std::string IsoDate(const DateRec& date) {
  char text[32];
  // The date is not checked but shown as stored: month 0 gives "1989-00-05".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

void ReadBills(const std::string& yearDir, YearSummary& year, Problems& problems) {
  const std::string path = JoinPath(yearDir, kBillsFileName);
  if (!FileExists(path)) return;
  if (year.version == 2) return ReadV2(path, year.bills, problems);
  if (year.version == 3) {
    std::vector<BillRecV3> records;
    ReadRecords(path, false, records, problems);
    for (const BillRecV3& r : records) year.bills.push_back(FromRecord(r));
  } else if (year.version == 4) {
    std::vector<BillRecV4> records;
    ReadRecords(path, true, records, problems);
    for (const BillRecV4& r : records) year.bills.push_back(FromRecord(r.Bill));
  }
}

}  // namespace tb::dump
