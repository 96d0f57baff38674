// The version-4 register record made from a version-3 one: the fields they share, the account
// whose register held it, and the counter fields cleared (the transfer matching fills them).
// Inline: the register conversion makes one for every record.
#pragma once

#include <cstdint>
#include <cstring>

#include "data/accounts.h"
#include "data/counted_string.h"

namespace tb {

// to.Assign(from.View()) into a cleared field, with the same bytes: the field copied whole at its
// fixed size, the length clamped and the characters past it cleared. A copy of the clamped length
// alone costs a loop.
inline void CopyDescription(const CountedString<35>& from, CountedString<35>& to) {
  const size_t length = from.View().size();
  to = from;
  to.length = static_cast<uint8_t>(length);
  std::memset(to.chars.data() + length, 0, to.chars.size() - length);
}

inline RegisterEntryV4 RecordV4(const RegisterEntryV3& e, uint8_t accountNo) {
  RegisterEntryV4 r{};
  r.EntryDate = e.EntryDate;
  CopyDescription(e.Description, r.Description);
  r.Amount = e.Amount;
  r.AccountNo = accountNo;
  r.GroupNo = e.GroupNo;
  r.ItemNo = e.ItemNo;
  r.Balance = e.Balance;
  r.EntryMark = e.EntryMark;
  r.EntryState = e.EntryState;
  return r;
}

}  // namespace tb
