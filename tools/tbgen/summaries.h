// The monthly summaries and usage counts that go with a year's category list.
//
// Series A of a category holds, month by month, the sum of the amounts its transactions carry in
// the listed ordinary accounts (a group's own series sums the group and all its items); series B
// is a monthly budget: the average of series A over the year, in whole units. The three totals
// are income (groups of kind 0), expenses (kind 1) and all groups together.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/tbgen/books.h"

namespace tb::gen {

struct MonthSeries {
  std::array<int64_t, 12> actual{};  // cents
  std::array<int64_t, 12> budget{};
};

struct YearSummaries {
  std::vector<MonthSeries> perCategory;  // parallel to FiscalYear::categories
  std::array<MonthSeries, 3> totals;
};

YearSummaries ComputeSummaries(const FiscalYear& fy);

// Indices into fy.categories in the order of the version-3 category file: each group followed
// immediately by its items in code-file order.
std::vector<size_t> CategoryFileOrder(const FiscalYear& fy);

// UseCount of each record of the version-3 category file (in CategoryFileOrder), counted as
// upgrade23 counts it: each transaction of a listed account that is neither a card nor a loan
// account adds one to the record that lies ItemNo places after its group's record.
std::vector<uint16_t> UseCounts(const FiscalYear& fy, const std::vector<size_t>& order);

}  // namespace tb::gen
