// The books beside the registers: bills of a year, the phone directory, reminders and the
// household inventory.
#pragma once

#include <vector>

#include "tools/tbgen/books.h"
#include "tools/tbgen/random.h"

namespace tb::gen {

std::vector<Bill> GenerateBills(int year, Random& rng);
// Entries with blank lines, lines of blanks only and lines with leading or trailing blanks.
std::vector<PhoneEntry> GeneratePhone(Random& rng);
// Reminders up to `maxText` characters long, several of them longer than 51.
std::vector<Reminder> GenerateReminders(int year, Random& rng);
// Groups (one without items) and items stored out of group order; with `faults` an item of a
// group that does not exist.
void GenerateInventory(Books& books, bool faults, Random& rng);

}  // namespace tb::gen
