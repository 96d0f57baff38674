/*
 * Gives accounts and categories their journal names up front and answers lookups from the finished
 * maps. The constructor goes over the years twice: naming a category needs its group's sum over
 * all years, so the first pass gathers sums and group names and the second hands out names. Unique
 * notes in taken_ what is in use, so the order of naming decides who gets the plain form. Lookups
 * build a fallback name for numbers the maps lack.
 */
#include "tools/tbexport/journal_names.h"

#include "tools/tbexport/sides.h"

namespace tb::exporter {

std::string AccountLevel(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == ':') c = '-';
    // This test and the next look at what is kept so far, not at the input, so "( [x" comes out as
    // "x".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    if ((c == '(' || c == '[') && out.empty()) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

JournalNames::JournalNames(const Books& books) {
  std::map<int, int64_t> groupNet;
  std::map<int, std::string> groupNames;
  for (const Year& y : books.years) {
    const YearIndex index(y);
    for (const Transaction& t : y.transactions) {
      // The journal books only kPlain records to a category, so only they decide between Income
      // and Expenses.
      if (SideOf(t, index) == Side::kPlain) groupNet[t.groupNo] += t.amountCents;
    }
    for (const dump::CategorySummary& c : y.categories) {
      // Item 0 stands for the group itself; the name from the first year that lists it stays.
      if (c.itemNo == 0) groupNames.try_emplace(c.groupNo, c.name);
    }
  }
  for (const Year& y : books.years) {
    for (const tb::exporter::Account& a : y.accounts) NameAccount(a);
    for (const dump::CategorySummary& c : y.categories) NameCategory(c, groupNet, groupNames);
  }
}

std::string JournalNames::Unique(std::string name, const std::string& suffix) {
  if (!taken_.insert(name).second) {
    // The first holder keeps the plain name; a second "Checking", account 2, becomes
    // "Assets:Checking #2".
    name += " #" + suffix;
    taken_.insert(name);
  }
  return name;
}

void JournalNames::NameAccount(const tb::exporter::Account& a) {
  // The first year that lists an account names it, so a later rename does not split it in two.
  if (accounts_.count(a.number) != 0) return;
  const bool liability = a.type == "credit card" || a.type == "loan";
  std::string level = AccountLevel(a.name);
  if (level.empty()) level = "Account " + std::to_string(a.number);
  accounts_[a.number] =
      Unique((liability ? "Liabilities:" : "Assets:") + level, std::to_string(a.number));
}

void JournalNames::NameCategory(const dump::CategorySummary& c,
                                const std::map<int, int64_t>& groupNet,
                                const std::map<int, std::string>& groupNames) {
  if (categories_.count({c.groupNo, c.itemNo}) != 0) return;
  const auto net = groupNet.find(c.groupNo);
  // A group that nets exactly zero, or has no plain records, falls under Expenses.
  std::string name = net != groupNet.end() && net->second > 0 ? "Income:" : "Expenses:";
  const auto group = groupNames.find(c.groupNo);
  std::string level = AccountLevel(group != groupNames.end() ? group->second : "");
  if (level.empty()) level = "Group " + std::to_string(c.groupNo);
  name += level;
  if (c.itemNo != 0) {
    std::string item = AccountLevel(c.name);
    name += ":" + (item.empty() ? "Item " + std::to_string(c.itemNo) : item);
  }
  categories_[{c.groupNo, c.itemNo}] =
      Unique(name, std::to_string(c.groupNo) + "-" + std::to_string(c.itemNo));
}

std::string JournalNames::Account(int number) const {
  const auto it = accounts_.find(number);
  return it != accounts_.end() ? it->second : "Assets:Account " + std::to_string(number);
}

std::string JournalNames::Category(int groupNo, int itemNo) const {
  if (groupNo == 0) return std::string(kNoCategoryAccount);
  const auto it = categories_.find({groupNo, itemNo});
  if (it != categories_.end()) return it->second;
  return "Unresolved:Unknown category " + std::to_string(groupNo) + "-" + std::to_string(itemNo);
}

}  // namespace tb::exporter
