// The names of the journal's accounts: one per account of the books and one per category,
// unique, and safe for ledger and hledger to read.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "tools/tbexport/books.h"

namespace tb::exporter {

inline constexpr std::string_view kOpeningAccount = "Equity:Opening Balances";
inline constexpr std::string_view kNoCategoryAccount = "Unresolved:No category";
inline constexpr std::string_view kNoOtherSideAccount = "Unresolved:Other side not found";

// A name as one level of an account: a ":" would start another level and two blanks end the
// name, so colons become "-" and runs of blanks one blank; a leading "(" or "[" (which would make
// the posting virtual) is dropped.
std::string AccountLevel(const std::string& name);

class JournalNames {
 public:
  // Names every account and category of `books`, in year and number order.
  explicit JournalNames(const Books& books);
  std::string Account(int number) const;
  std::string Category(int groupNo, int itemNo) const;

 private:
  std::string Unique(std::string name, const std::string& suffix);
  void NameAccount(const tb::exporter::Account& a);
  void NameCategory(const dump::CategorySummary& c, const std::map<int, int64_t>& groupNet,
                    const std::map<int, std::string>& groupNames);

  std::map<int, std::string> accounts_;
  std::map<std::pair<int, int>, std::string> categories_;
  std::set<std::string> taken_;
};

}  // namespace tb::exporter
