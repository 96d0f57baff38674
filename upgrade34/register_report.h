// The lines upgrade34 logs about register records it does not carry into Register.Fil.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/accounts.h"
#include "upgrade34/transfer_match.h"

namespace tb {

// The error text for a result other than kMatchWrite.
std::string_view MatchResultText(MatchResult result);

// Record `recordNo` (from 0) of a register placed with a result other than kMatchWrite:
// recordNo + 1 right-aligned in 6, ") ", the date as 05/Mar/89, two blanks, the description, a
// blank, the group right-aligned in 3, ":", the item in 3 digits, a blank, the amount in 10 with 2
// decimals (or "Overflow").
std::string UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry);

// A record of a register that is not in the account list: two blanks, the date, two blanks, the
// description, a blank, group:item as above, a blank, the status character (a blank), a blank and
// the amount.
std::string UnlistedRecordLine(const RegisterEntryV3& entry);

// Logs that the register `name` is not converted, its account missing from the account list, and
// that its records follow (UnlistedRecordLine).
void LogNotInAccountList(const std::string& name);

}  // namespace tb
