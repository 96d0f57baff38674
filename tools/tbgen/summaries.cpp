/*
 * Adds up a year's registers into monthly figures per category and counts how often each category
 * is used. Both calculations skip card and loan accounts. ComputeSummaries keeps the order of
 * fy.categories, while UseCounts numbers its results by the order that CategoryFileOrder returns,
 * so that order must be computed first and passed in.
 */
#include "tools/tbgen/summaries.h"

#include <map>
#include <utility>

#include "data/accounts.h"

namespace tb::gen {

namespace {

// The listed accounts whose transactions count in summaries and usage.
std::vector<uint8_t> CountedAccounts(const FiscalYear& fy) {
  std::vector<uint8_t> out;
  for (const Account& a : fy.accounts) {
    if (a.type != kCreditCardAccount && a.type != kLoanAccount) out.push_back(a.number);
  }
  return out;
}

// Both divisions truncate toward zero: a sum of 100000 cents gives 8333 a month and then a budget
// of 8300.
void SetBudget(MonthSeries& series) {
  int64_t sum = 0;
  for (int64_t cents : series.actual) sum += cents;
  const int64_t monthly = sum / 12 / 100 * 100;
  series.budget.fill(monthly);
}

void Add(MonthSeries& to, const MonthSeries& from) {
  for (size_t m = 0; m < 12; ++m) {
    to.actual[m] += from.actual[m];
    to.budget[m] += from.budget[m];
  }
}

}  // namespace

YearSummaries ComputeSummaries(const FiscalYear& fy) {
  std::map<std::pair<uint8_t, uint8_t>, MonthSeries> byItem;  // item 0: booked on the group
  std::map<uint8_t, MonthSeries> byGroup;
  for (uint8_t account : CountedAccounts(fy)) {
    auto it = fy.registers.find(account);
    if (it == fy.registers.end()) continue;
    for (const Transaction& t : it->second) {
      // The month indexes an array of twelve, so a date outside 1 to 12 has to be dropped here.
      if (t.groupNo == 0 || t.date.Month < 1 || t.date.Month > 12) continue;
      byItem[{t.groupNo, t.itemNo}].actual[t.date.Month - 1] += t.amountCents;
      byGroup[t.groupNo].actual[t.date.Month - 1] += t.amountCents;
    }
  }
  YearSummaries out;
  for (const Category& c : fy.categories) {
    // A category without transactions gets a fresh all-zero series from the map. Sums booked on an
    // unlisted category stay in the maps and reach no result.
    MonthSeries series = c.IsGroup() ? byGroup[c.groupNo] : byItem[{c.groupNo, c.itemNo}];
    SetBudget(series);
    out.perCategory.push_back(series);
    if (!c.IsGroup()) continue;
    if (c.type == 0) Add(out.totals[0], series);
    if (c.type == 1) Add(out.totals[1], series);
    // Only groups get this far; their series already include the items, which would otherwise
    // count twice.
    Add(out.totals[2], series);
  }
  return out;
}

std::vector<size_t> CategoryFileOrder(const FiscalYear& fy) {
  std::vector<size_t> order;
  const auto& list = fy.categories;
  for (size_t g = 0; g < list.size(); ++g) {
    if (!list[g].IsGroup()) continue;
    order.push_back(g);
    int remaining = list[g].itemCount;
    // Items need not stand next to their group in the list; the scan passes over others until
    // itemCount are found.
    for (size_t i = g + 1; i < list.size() && remaining > 0; ++i) {
      if (!list[i].IsGroup() && list[i].groupNo == list[g].groupNo) {
        order.push_back(i);
        --remaining;
      }
    }
  }
  return order;
}

std::vector<uint16_t> UseCounts(const FiscalYear& fy, const std::vector<size_t>& order) {
  std::map<uint8_t, size_t> groupRecord;  // group number -> its record in the category file
  for (size_t r = 0; r < order.size(); ++r) {
    const Category& c = fy.categories[order[r]];
    if (c.IsGroup() && !groupRecord.count(c.groupNo)) groupRecord[c.groupNo] = r;
  }
  std::vector<uint16_t> counts(order.size(), 0);
  for (uint8_t account : CountedAccounts(fy)) {
    auto it = fy.registers.find(account);
    if (it == fy.registers.end()) continue;
    for (const Transaction& t : it->second) {
      auto group = groupRecord.find(t.groupNo);
      if (group == groupRecord.end()) continue;
      // With the group at record 5, item 2 counts on record 7. The item number is not checked
      // against the group's itemCount.
      const size_t record = group->second + t.itemNo;
      if (record < counts.size()) ++counts[record];
    }
  }
  return counts;
}

}  // namespace tb::gen
