// The lines upgrade34 logs about register records it does not carry into Register.Fil.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/accounts.h"
#include "upgrade34/transfer_match.h"

namespace tb {

// The error text for a result other than kMatchWrite.
std::string_view MatchResultText(MatchResult result);

// A line about one register record, put together in place (no allocation). Its parts are
// written straight into the buffer, unchecked: the longest line, with a 35-character description,
// a record number of ten digits and a 15-character amount, takes 82, and the parts' own scratch
// (the description copied at its full 35, the amount's 15) still ends within kCapacity.
class RecordLine {
 public:
  static constexpr size_t kCapacity = 128;
  // `write` gets the end of the line, writes there and returns the new end.
  template <typename Write>
  void AppendFitting(Write write) {
    length_ = static_cast<size_t>(write(text_.data() + length_) - text_.data());
  }
  std::string_view View() const { return std::string_view(text_.data(), length_); }
  operator std::string_view() const { return View(); }  // NOLINT: passed on as the text it holds

 private:
  std::array<char, kCapacity> text_;
  size_t length_ = 0;
};

// Record `recordNo` (from 0) of a register placed with a result other than kMatchWrite:
// recordNo + 1 right-aligned in 6, ") ", the date as 05/Mar/89, two blanks, the description, a
// blank, the group right-aligned in 3, ":", the item in 3 digits, a blank, the amount in 10 with 2
// decimals (or "Overflow").
RecordLine UnplacedRecordLine(uint32_t recordNo, const RegisterEntryV3& entry);

// A record of a register that is not in the account list: two blanks, the date, two blanks, the
// description, a blank, group:item as above, a blank, the status character (a blank), a blank and
// the amount.
RecordLine UnlistedRecordLine(const RegisterEntryV3& entry);

// Logs that the register `name` is not converted, its account missing from the account list, and
// that its records follow (UnlistedRecordLine).
void LogNotInAccountList(const std::string& name);

}  // namespace tb
