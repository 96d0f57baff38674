// Versions 2 and 3 book a transfer, card or loan payment in both registers; version 4 keeps one
// record, from the paying side, that names the other. Pairing finds in the older versions what
// version 4 stores, so that the same books export alike:
//  - a paying record of a transfer (item 1) takes the first receiving record (item 2) of the
//    same date, amount and group, in the lowest-numbered other account, in register order;
//  - a paying record of a card or loan payment has as other side the first other account (in
//    number order) that the group and item stand for (a card account's item is 1, whatever its
//    list entry holds), and takes that account's first record of the same date, amount, group
//    and item;
//  - a receiving record taken is booked by its paying record (`bookedFrom`); each is taken once;
//  - a register the account list lacks is linked to the category item that names its account,
//    as the upgrade to version 4 gives it a list entry with that link.
#pragma once

#include "tools/tbexport/books.h"

namespace tb::exporter {

// Fills the other-side fields of the paying records of a version-2 or version-3 year and the
// `bookedFrom` of the receiving records they take; sets the link of each unlisted register that
// a category item names.
void PairTransfers(Year& year);

}  // namespace tb::exporter
