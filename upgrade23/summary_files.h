// The version-3 summary files of the year directory: Summary.Tot (the three totals) and the
// Summary.Fil that CountCategoryUse makes sure of.
#pragma once

#include "data/categories.h"

namespace tb {

const SummaryRecV3& ZeroSummary();
// Summary.Tot created anew with the three totals of the run state, made durable.
void WriteSummaryTotals();
// The three totals from Summary.Tot; a missing file is created with three zero records first.
void ReadSummaryTotals();
// Summary.Fil, when missing, is created with one zero record more than the category file holds
// (and Summary.Tot with zero totals); then the totals are read and Summary.Fil stays open.
void EnsureSummaryFiles();

}  // namespace tb
