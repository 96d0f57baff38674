// The registers of one fiscal year: ordinary transactions, transfers booked on both sides, card
// and loan payments booked in the paying account and in the card or loan account.
#pragma once

#include <cstdint>

#include "tools/tbgen/books.h"
#include "tools/tbgen/random.h"

namespace tb::gen {

// Fills fy.registers with exactly `records` transactions for the accounts of fy (more only when
// `faults` needs a few records of its own), each register in date order with its running
// balances, starting from each account's openingCents. With `faults` (and `firstYear`) it adds
// transactions whose category is in no list and the register of the unlisted boat loan.
void GenerateRegisters(FiscalYear& fy, int64_t records, bool faults, bool firstYear, Random& rng);

}  // namespace tb::gen
