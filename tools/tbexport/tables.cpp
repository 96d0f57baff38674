/*
 * Flattens the books into one table per kind and turns single values into text. MakeTables calls
 * one builder per table; each builder must list a row's cells in the order of its column names,
 * since nothing here checks that they agree. Money stays a Money cell, apart from plain numbers,
 * so that each writer can choose its own notation. MoneyText, IsoDateText and ChequeNumber handle
 * values one at a time and keep no state.
 */
#include "tools/tbexport/tables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "tools/tbdump/summary_bills.h"

namespace tb::exporter {

namespace {

// Only this mark sets `cleared` to 1; the `mark` column still holds the stored number, which is 42
// for '*'.
constexpr int kClearedMark = '*';
constexpr size_t kPhoneLines = 8;

// Gives the integer alternative of Cell; a bool such as `listed` arrives as 0 or 1.
int64_t Int(int value) { return value; }

Table Accounts(const Books& books, const Selection& selection) {
  Table t{"accounts",
          {"year", "account", "name", "number_text", "type", "balance", "link_group", "link_item",
           "listed"},
          {}};
  for (const Year& y : books.years) {
    for (const Account& a : y.accounts) {
      // ReadBooks has already dropped the years not selected, so only the account list is left to
      // apply.
      if (!selection.TakesAccount(a.number)) continue;
      t.rows.push_back({y.name, Int(a.number), a.name, a.numberText, a.type, Money{a.balanceCents},
                        Int(a.linkGroup), Int(a.linkItem), Int(a.listed)});
    }
  }
  return t;
}

Table Transactions(const Books& books, const Selection& selection) {
  Table t{"transactions",
          {"year", "account", "date", "description", "cheque", "group", "item", "amount", "balance",
           "cleared", "mark", "state", "other_account", "other_group", "other_item", "other_mark",
           "other_state", "booked_from"},
          {}};
  for (const Year& y : books.years) {
    for (const Transaction& r : y.transactions) {
      // Only the record's own account counts. With account 1 alone selected, a transfer from 1 to
      // 4 keeps its paying record, with 4 in `other_account`, while a receiving record in account
      // 4 is left out.
      if (!selection.TakesAccount(r.account)) continue;
      t.rows.push_back({y.name, Int(r.account), IsoDateText(r.date), r.description,
                        ChequeNumber(r.description), Int(r.groupNo), Int(r.itemNo),
                        Money{r.amountCents}, Money{r.balanceCents}, Int(r.mark == kClearedMark),
                        Int(r.mark), Int(r.state), Int(r.otherAccount), Int(r.otherGroup),
                        Int(r.otherItem), Int(r.otherMark), Int(r.otherState), Int(r.bookedFrom)});
    }
  }
  return t;
}

Table Categories(const Books& books) {
  Table t{"categories", {"year", "group", "item", "name", "kind", "account"}, {}};
  for (const Year& y : books.years) {
    for (const dump::CategorySummary& c : y.categories) {
      t.rows.push_back(
          {y.name, Int(c.groupNo), Int(c.itemNo), c.name, Int(c.kind), Int(c.accountNo)});
    }
  }
  return t;
}

Table Bills(const Books& books) {
  Table t{"bills",
          {"year", "description", "due", "pay_by", "amount_due", "balance", "code_a", "code_b",
           "code_c", "code_d"},
          {}};
  for (const Year& y : books.years) {
    for (const dump::BillSummary& b : y.bills) {
      t.rows.push_back({y.name, b.description, b.dueDate, b.payByDate, Money{b.amountDueCents},
                        Money{b.balanceCents}, Int(b.codeA), Int(b.codeB), Int(b.codeC),
                        Int(b.codeD)});
    }
  }
  return t;
}

Table Phone(const Books& books) {
  Table t{"phone", {"entry"}, {}};
  for (size_t k = 1; k <= kPhoneLines; ++k) t.columns.push_back("line" + std::to_string(k));
  for (const dump::PhoneEntrySummary& p : books.phoneEntries) {
    std::vector<Cell> row = {p.entry};
    // Every row needs nine cells to match the columns: an entry with three lines gets five empty
    // strings, and lines after the eighth are not exported.
    for (size_t k = 0; k < kPhoneLines; ++k) {
      row.push_back(k < p.lines.size() ? p.lines[k] : std::string());
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

Table Reminders(const Books& books) {
  Table t{
      "reminders", {"first_block", "second_block", "first_setting", "second_setting", "text"}, {}};
  for (const dump::ReminderSummary& r : books.reminders) {
    t.rows.push_back(
        {r.firstBlock, r.secondBlock, Int(r.firstSetting), Int(r.secondSetting), r.text});
  }
  return t;
}

// `name` and `setting` belong to group rows, so an item fills them with an empty string and 0 to
// keep the later cells under their columns.
std::vector<Cell> ItemRow(const dump::InventoryItemSummary& i) {
  return {Int(i.groupNo),
          Int(i.itemNo),
          std::string(),
          int64_t{0},
          i.textA,
          i.textB,
          i.textC,
          i.textD,
          i.block,
          Money{i.valueACents},
          Int(i.word),
          Money{i.valueBCents},
          Money{i.valueCCents},
          i.note};
}

// A group's row (item 0, with its name and setting), then its items' rows; the items whose
// group the inventory does not hold come last.
Table Inventory(const Books& books) {
  Table t{"inventory",
          {"group", "item", "name", "setting", "text_a", "text_b", "text_c", "text_d", "block",
           "value_a", "word", "value_b", "value_c", "note"},
          {}};
  for (const dump::InventoryGroupSummary& g : books.inventory) {
    // The ten cells that only items use get an empty value of the column's own type, so no column
    // mixes text, numbers and money.
    t.rows.push_back({Int(g.groupNo), int64_t{0}, g.name, Int(g.setting), std::string(),
                      std::string(), std::string(), std::string(), std::string(), Money{},
                      int64_t{0}, Money{}, Money{}, std::string()});
    for (const dump::InventoryItemSummary& i : g.items) t.rows.push_back(ItemRow(i));
  }
  for (const dump::InventoryItemSummary& i : books.inventoryWithoutGroup) {
    t.rows.push_back(ItemRow(i));
  }
  return t;
}

}  // namespace

std::vector<Table> MakeTables(const Books& books, const Selection& selection) {
  return {Accounts(books, selection),
          Transactions(books, selection),
          Categories(books),
          Bills(books),
          Phone(books),
          Reminders(books),
          Inventory(books)};
}

std::string MoneyText(int64_t cents) {
  // Negating in unsigned arithmetic is defined even for INT64_MIN, where `-cents` would overflow.
  // For -5 the cast gives 2^64 - 5, and 0 minus that wraps round to 5.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : cents;
  char text[32];
  // The sign is printed apart from the digits because -5 / 100 is 0 and would lose it: -5 becomes
  // "-", "0", ".", "05". The longest result has 21 characters, so it fits the buffer.
  std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return text;
}

std::string IsoDateText(const DateRec& date) { return dump::IsoDate(date); }

bool IsCalendarDate(const DateRec& date) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays below.
  if (date.Year < 1 || date.Month < 1 || date.Month > 12 || date.Day < 1) return false;
  // 1988 is a leap year, 1900 is not because it divides by 100, and 2000 is because it divides by
  // 400.
  const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
  return date.Day <= kDays[date.Month - 1] + (date.Month == 2 && leap ? 1 : 0);
}

std::string ChequeNumber(const std::string& description) {
  static constexpr std::string_view kPrefix = "Chk ";
  // Searching backwards from position 0 tests only the start of the text, so "Safeway Chk 12"
  // fails at once.
  if (description.rfind(kPrefix, 0) != 0) return "";
  size_t end = kPrefix.size();
  // The cast matters for text outside ASCII: isdigit is undefined for a negative char.
  while (end < description.size() && std::isdigit(static_cast<unsigned char>(description[end]))) {
    ++end;
  }
  // In "Chk 1001 Safeway" `end` runs from 4 to 8 and stops at a blank, which gives "1001". In "Chk
  // 10x" it stops at the x, so the number is not whole. In "Chk  12" it never leaves 4, so there
  // are no digits.
  const bool whole = end == description.size() || description[end] == ' ';
  return end > kPrefix.size() && whole ? description.substr(kPrefix.size(), end - kPrefix.size())
                                       : "";
}

}  // namespace tb::exporter
