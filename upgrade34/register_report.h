// The lines upgrade34 logs about register records it does not carry into Register.Fil.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/accounts.h"
#include "upgrade34/transfer_match.h"

namespace tb {

// The error text for a result other than kMatchWrite.
std::string_view MatchResultText(MatchResult result);

// A line about one register record, put together in place (no allocation): the longest, with a
// 35-character description, a record number of ten digits and a 15-character amount, takes 86.
class RecordLine {
 public:
  void Append(std::string_view part);
  void Append(char c) {
    if (length_ < text_.size()) text_[length_++] = c;
  }
  // A fixed text, copied without a call to copy memory.
  template <size_t N>
  void AppendLiteral(const char (&literal)[N]) {
    AppendField<N - 1>([&](std::span<char, N - 1> out) {
      std::copy_n(literal, N - 1, out.data());
      return N - 1;
    });
  }
  // Appends what `write` puts into the span of N characters it is given; it returns how many it
  // wrote. A part with no room is left out whole (the longest line leaves room to spare).
  template <size_t N, typename Write>
  void AppendField(Write write) {
    if (N > text_.size() - length_) return;
    length_ += write(std::span<char, N>(text_.data() + length_, N));
  }
  std::string_view View() const { return std::string_view(text_.data(), length_); }
  operator std::string_view() const { return View(); }  // NOLINT: passed on as the text it holds

 private:
  std::array<char, 128> text_;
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
