#include "tools/tbdump/summary_text.h"

namespace tb::dump {

namespace {

void WriteRegister(const AccountSummary& a, std::ostream& out) {
  out << "      transactions: " << a.transactions
      << ", their amounts: " << CentsText(a.amountSumCents)
      << ", last balance: " << (a.lastBalanceCents ? CentsText(*a.lastBalanceCents) : "none")
      << '\n';
  if (a.bookedFromOtherSide != 0) {
    out << "      booked from the other side: " << a.bookedFromOtherSide << '\n';
  }
}

void WriteAccount(const AccountSummary& a, std::ostream& out) {
  out << "    Account " << a.number << ": \"" << a.name << "\", number \"" << a.numberText << "\", "
      << a.type << '\n';
  out << "      balance in the list: " << CentsText(a.listedBalanceCents) << '\n';
  WriteRegister(a, out);
}

std::string Booked(const Tally& t) {
  return std::to_string(t.transactions) +
         " transactions, their amounts: " + CentsText(t.amountSumCents);
}

void WriteCategory(const CategorySummary& c, std::ostream& out) {
  if (c.itemNo == 0) {
    out << "    Group " << c.groupNo << ": \"" << c.name << "\", kind " << c.kind << ", "
        << Booked(c.booked) << '\n';
    return;
  }
  out << "      Item " << c.groupNo << ":" << c.itemNo << ": \"" << c.name << "\", kind " << c.kind;
  if (c.accountNo != 0) out << ", account " << c.accountNo;
  out << ", " << Booked(c.booked) << '\n';
}

void WriteCategories(const YearSummary& year, std::ostream& out) {
  out << "  Categories:\n";
  for (const CategorySummary& c : year.categories) WriteCategory(c, out);
  for (const UnlistedCategory& u : year.unlistedCategories) {
    out << "    Booked to " << u.groupNo << ":" << u.itemNo
        << (u.groupNo == 0 ? ", no category" : ", which the category list does not hold") << ", "
        << Booked(u.booked) << '\n';
  }
}

void WriteBills(const YearSummary& year, std::ostream& out) {
  out << "  Bills:" << (year.bills.empty() ? " none" : "") << '\n';
  for (const BillSummary& b : year.bills) {
    out << "    \"" << b.description << "\", due " << b.dueDate << ", pay by " << b.payByDate
        << ", amount due " << CentsText(b.amountDueCents) << ", balance "
        << CentsText(b.balanceCents) << ", codes " << b.codeA << " " << b.codeB << " " << b.codeC
        << " " << b.codeD << '\n';
  }
}

void WriteYear(const YearSummary& year, std::ostream& out) {
  out << "\nFiscal year " << year.name;
  if (year.version != 0) out << ", version " << year.version;
  out << "\n  Accounts:\n";
  for (const AccountSummary& a : year.accounts) WriteAccount(a, out);
  for (const AccountSummary& a : year.unlistedRegisters) {
    out << "    Register of account " << a.number << ", which the account list does not hold\n";
    WriteRegister(a, out);
  }
  WriteCategories(year, out);
  WriteBills(year, out);
}

}  // namespace

std::string CentsText(int64_t cents) {
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : uint64_t(cents);
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

void WriteSummaryText(const Summary& summary, std::ostream& out) {
  out << "Books in " << summary.dataDir << '\n';
  for (const YearSummary& year : summary.years) WriteYear(year, out);
  out << "\nProblems:" << (summary.problems.empty() ? " none" : "") << '\n';
  for (const std::string& p : summary.problems) out << "  " << p << '\n';
}

}  // namespace tb::dump
