#include "tools/tbdump/summary_text.h"

namespace tb::dump {

namespace {

void WriteRegister(const AccountSummary& a, std::ostream& out) {
  out << "    transactions: " << a.transactions
      << ", their amounts: " << CentsText(a.amountSumCents)
      << ", last balance: " << (a.lastBalanceCents ? CentsText(*a.lastBalanceCents) : "none")
      << '\n';
  if (a.bookedFromOtherSide != 0) {
    out << "    booked from the other side: " << a.bookedFromOtherSide << '\n';
  }
}

void WriteAccount(const AccountSummary& a, std::ostream& out) {
  out << "  Account " << a.number << ": \"" << a.name << "\", number \"" << a.numberText << "\", "
      << a.type << '\n';
  out << "    balance in the list: " << CentsText(a.listedBalanceCents) << '\n';
  WriteRegister(a, out);
}

void WriteYear(const YearSummary& year, std::ostream& out) {
  out << "\nFiscal year " << year.name;
  if (year.version != 0) out << ", version " << year.version;
  out << '\n';
  for (const AccountSummary& a : year.accounts) WriteAccount(a, out);
  for (const AccountSummary& a : year.unlistedRegisters) {
    out << "  Register of account " << a.number << ", which the account list does not hold\n";
    WriteRegister(a, out);
  }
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
