/*
 * Prints the summary as indented text for people to read: the directory, the settings, each fiscal
 * year, the data directory's parts and last the problems. One function writes each kind of record,
 * and the section functions call it in the order the summary holds the records, without sorting.
 * Amounts go through CentsText, the one function here that is used outside the file's own
 * namespace block as well.
 */
#include "tools/tbdump/summary_text.h"

namespace tb::dump {

namespace {

// Printed below listed accounts and unlisted registers alike. A last balance of "none" means that
// there is none, which is not the same as 0.00.
void WriteRegister(const AccountSummary& a, std::ostream& out) {
  out << "      transactions: " << a.transactions
      << ", their amounts: " << CentsText(a.amountSumCents)
      << ", last balance: " << (a.lastBalanceCents ? CentsText(*a.lastBalanceCents) : "none")
      << '\n';
  if (a.bookedFromOtherSide != 0) {
    out << "      booked from the other side: " << a.bookedFromOtherSide << '\n';
  }
}

// The balance in the account list and the last balance of the register are both printed as found;
// a difference between them is not pointed out here.
void WriteAccount(const AccountSummary& a, std::ostream& out) {
  out << "    Account " << a.number << ": \"" << a.name << "\", number \"" << a.numberText << "\", "
      << a.type << '\n';
  out << "      balance in the list: " << CentsText(a.listedBalanceCents) << '\n';
  WriteRegister(a, out);
}

// A tally of 2 transactions and -1750 cents gives "2 transactions, their amounts: -17.50".
std::string Booked(const Tally& t) {
  return std::to_string(t.transactions) +
         " transactions, their amounts: " + CentsText(t.amountSumCents);
}

void WriteCategory(const CategorySummary& c, std::ostream& out) {
  // An item number of 0 marks the row of the group itself, which is indented less than its items.
  // Items appear below their group only as far as the list has them in that order.
  if (c.itemNo == 0) {
    out << "    Group " << c.groupNo << ": \"" << c.name << "\", kind " << c.kind << ", "
        << Booked(c.booked) << '\n';
    return;
  }
  out << "      Item " << c.groupNo << ":" << c.itemNo << ": \"" << c.name << "\", kind " << c.kind;
  // Account number 0 means that the item names no account, so that part is left out.
  if (c.accountNo != 0) out << ", account " << c.accountNo;
  out << ", " << Booked(c.booked) << '\n';
}

void WriteCategories(const YearSummary& year, std::ostream& out) {
  out << "  Categories:\n";
  for (const CategorySummary& c : year.categories) WriteCategory(c, out);
  // A group number of 0 means a booking without a category, so 0:0 is followed by "no category".
  // Other numbers, such as 7:3, were booked to a category that the list lacks.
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

void WritePrinter(const PrinterSettingsSummary& p, std::ostream& out) {
  out << "  Printer settings in Control.Fil: port " << p.printerPort << ", start listing codes \""
      << p.startListingCodes << "\", pause between pages: " << (p.pauseBetweenPages ? "yes" : "no")
      << ", form feed: " << (p.supportFormfeed ? "yes" : "no") << '\n';
}

void WriteYear(const YearSummary& year, std::ostream& out) {
  out << "\nFiscal year " << year.name;
  // Version 0 means that the control file fitted no known size. ReadYear then read nothing more,
  // so the headings below stand without accounts or categories.
  if (year.version != 0) out << ", version " << year.version;
  out << '\n';
  if (year.printer) WritePrinter(*year.printer, out);
  out << "  Accounts:\n";
  for (const AccountSummary& a : year.accounts) WriteAccount(a, out);
  // These have no row in the account list, so only the number heads them, with no name or listed
  // balance.
  for (const AccountSummary& a : year.unlistedRegisters) {
    out << "    Register of account " << a.number << ", which the account list does not hold\n";
    WriteRegister(a, out);
  }
  WriteCategories(year, out);
  WriteBills(year, out);
}

// Adds the quotes only: a quote within the text is not escaped, so this output cannot be split
// reliably at quotes. The JSON form can be parsed.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void WriteConfig(const ConfigSummary& c, std::ostream& out) {
  out << "\nSettings in " << c.path << ", version " << c.version << '\n'
      << "  data directory: " << Quoted(c.dataPath) << '\n'
      << "  printer: " << Quoted(c.printerFileName) << '\n'
      << "  start listing codes: " << Quoted(c.startListingCodes) << '\n'
      << "  reset codes: " << Quoted(c.resetCodes) << '\n'
      << "  return label codes: " << Quoted(c.returnLabelCodes) << '\n'
      << "  mailing label codes: " << Quoted(c.mailingLabelCodes) << '\n'
      << "  envelope codes: " << Quoted(c.envelopeCodes) << '\n'
      << "  pause between pages: " << (c.pauseBetweenPages ? "yes" : "no")
      << ", form feed: " << (c.supportFormfeed ? "yes" : "no") << ", form length: " << c.formLength
      << '\n'
      << "  phone directory print mode: " << c.phonePrintMode << ", format: " << c.phonePrintFormat
      << ", envelope margins: left " << c.envelopeLeftMargin << ", top " << c.envelopeTopMargin
      << '\n';
}

// The group number stands on each line because items without a group are printed by this function
// too.
void WriteItem(const InventoryItemSummary& i, std::ostream& out) {
  out << "    Item " << i.groupNo << ":" << i.itemNo << ": " << Quoted(i.textA) << ", "
      << Quoted(i.textB) << ", " << Quoted(i.textC) << ", " << Quoted(i.textD) << ", values "
      << CentsText(i.valueACents) << " " << CentsText(i.valueBCents) << " "
      << CentsText(i.valueCCents) << ", word " << i.word << ", block " << i.block << ", note "
      << Quoted(i.note) << '\n';
}

void WriteDataDirectory(const Summary& s, std::ostream& out) {
  out << "\nPhone directory:" << (s.phoneEntries.empty() ? " none" : "") << '\n';
  // The settings come from version 2 headers, not from entries, so they can appear even below a
  // heading that says "none".
  if (s.phoneSettings) {
    const PhoneSettingsSummary& p = *s.phoneSettings;
    out << "  Print settings in the headers: mode " << p.printMode << ", format " << p.printFormat
        << ", envelope margins: left " << p.envelopeLeftMargin << ", top " << p.envelopeTopMargin
        << "; return label codes " << Quoted(p.returnLabelCodes) << ", mailing label codes "
        << Quoted(p.mailingLabelCodes) << ", envelope codes " << Quoted(p.envelopeCodes) << '\n';
  }
  for (const PhoneEntrySummary& p : s.phoneEntries) {
    out << "  Entry " << p.entry << '\n';
    for (const std::string& line : p.lines) out << "    " << Quoted(line) << '\n';
  }
  out << "\nReminders:" << (s.reminders.empty() ? " none" : "") << '\n';
  for (const ReminderSummary& r : s.reminders) {
    out << "  " << Quoted(r.text) << ", blocks " << r.firstBlock << " / " << r.secondBlock
        << ", settings " << r.firstSetting << " " << r.secondSetting << '\n';
  }
  // Items without a group count as inventory too, so "none" is printed only when both lists are
  // empty.
  const bool noInventory = s.inventory.empty() && s.inventoryWithoutGroup.empty();
  out << "\nInventory:" << (noInventory ? " none" : "") << '\n';
  for (const InventoryGroupSummary& g : s.inventory) {
    out << "  Group " << g.groupNo << ": " << Quoted(g.name) << ", setting " << g.setting << '\n';
    for (const InventoryItemSummary& i : g.items) WriteItem(i, out);
  }
  if (!s.inventoryWithoutGroup.empty()) out << "  Items of no group the inventory holds:\n";
  for (const InventoryItemSummary& i : s.inventoryWithoutGroup) WriteItem(i, out);
}

}  // namespace

std::string CentsText(int64_t cents) {
  const bool negative = cents < 0;
  // The magnitude is taken in unsigned arithmetic, because negating INT64_MIN would overflow, and
  // Cents can return that value. It comes out here as -92233720368547758.08.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : uint64_t(cents);
  std::string fraction = std::to_string(magnitude % 100);
  // A single digit needs its leading zero: -5 cents has magnitude 5, which splits into 0 and "05"
  // and gives "-0.05"; without the zero it would read as fifty cents. The sign is put in front
  // separately, since the whole part 0 cannot carry it.
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

void WriteSummaryText(const Summary& summary, std::ostream& out) {
  out << "Books in " << summary.dataDir << '\n';
  // Without settings the section is left out altogether, while the phone directory, reminders,
  // inventory and problems keep their headings and say "none".
  if (summary.config) WriteConfig(*summary.config, out);
  for (const YearSummary& year : summary.years) WriteYear(year, out);
  WriteDataDirectory(summary, out);
  out << "\nProblems:" << (summary.problems.empty() ? " none" : "") << '\n';
  for (const std::string& p : summary.problems) out << "  " << p << '\n';
}

}  // namespace tb::dump
