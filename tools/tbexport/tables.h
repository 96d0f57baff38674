// The books as tables, one per kind, each with its column names: what the CSV files and the JSON
// documents hold, cell for cell, so that the two always say the same.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/tbexport/books.h"

namespace tb::exporter {

// An amount of money, written as a decimal with a point and two decimals: "-1234.50".
struct Money {
  int64_t cents = 0;
};
using Cell = std::variant<std::string, int64_t, Money>;

struct Table {
  std::string name;  // "accounts", "transactions", ...
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// accounts, transactions, categories, bills, phone, reminders, inventory; the year-bound kinds
// hold a "year" column, and accounts and transactions only the accounts `selection` takes.
std::vector<Table> MakeTables(const Books& books, const Selection& selection);

std::string MoneyText(int64_t cents);
// "1989-03-05" (the weekday left out); an impossible date is written as stored.
std::string IsoDateText(const DateRec& date);
bool IsCalendarDate(const DateRec& date);
// The cheque number a description starts with ("Chk 1001 Safeway" gives "1001"), or "".
std::string ChequeNumber(const std::string& description);

}  // namespace tb::exporter
