// The books as a plain-text double-entry journal that ledger and hledger both read.
//
// Each account of the books is an account under Assets (ordinary accounts, and flagged ones,
// whose type version 4 no longer keeps) or Liabilities (credit-card and loan accounts); each
// category an account under Income or Expenses (by what the group's records bring in or take
// out in all: more in than out makes it Income), by group and item. A record
// becomes a transaction of its date with the description as payee, a leading cheque number as
// code and the mark "*" as cleared; a transfer, card or loan payment is one transaction with both
// accounts' postings, from its paying side. A record without a category goes to
// "Unresolved:No category", one whose category is not listed to "Unresolved:Unknown category
// G-I", and a transfer or payment whose other side is not found to "Unresolved:Other side not
// found".
//
// Each year opens with one entry per account against "Equity:Opening Balances": it brings the
// journal's balance of the account to the year's opening balance, which is the balance the
// account list holds less what the year's records did to it. So the journal's balance of each
// account at the end of a year is the balance the account list holds.
#pragma once

#include <string>
#include <vector>

#include "tools/tbexport/books.h"

namespace tb::exporter {

// The journal of `books`: the transactions that touch an account `selection` takes. A record
// the journal cannot hold (its date is no calendar date) is left out and named in `problems`.
std::string JournalText(const Books& books, const Selection& selection,
                        std::vector<std::string>& problems);

}  // namespace tb::exporter
