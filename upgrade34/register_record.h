// The version-4 register records made from the version-3 ones of one register: the fields they
// share, the account whose register held them, and the counter fields cleared (the transfer
// matching fills them). Inline: the register conversion makes one for every record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/accounts.h"

namespace tb {

// One record, rebuilt in place for each version-3 record of the register: no cleared temporary
// made and copied again. What a record's transfer matching wrote into it is cleared again for the
// next one.
class RegisterRecordsV4 {
 public:
  explicit RegisterRecordsV4(uint8_t accountNo) : accountNo_(accountNo) {}

  // The record made from `e`, with the bytes of a field-by-field conversion into a cleared record;
  // valid until the next call.
  RegisterEntryV4& From(const RegisterEntryV3& e) {
    RegisterEntryV4& r = space_.record;
    auto* const bytes = reinterpret_cast<unsigned char*>(&space_);
    // The date, the description's length and all 35 of its characters, which lie side by side in
    // both layouts; then the characters past the clamped length cleared by fixed-size stores that
    // reach into the fields after it (written below) and the spare bytes behind the record.
    static_assert(offsetof(RegisterEntryV3, GroupNo) == sizeof(DateRec) + sizeof(e.Description));
    std::memcpy(bytes + offsetof(RegisterEntryV4, EntryDate), &e,
                offsetof(RegisterEntryV3, GroupNo));
    const size_t length = e.Description.View().size();
    r.Description.length = static_cast<uint8_t>(length);
    std::memset(bytes + kFirstChar + length, 0, kClearedPastLength);
    r.Amount = e.Amount;
    r.AccountNo = accountNo_;
    r.GroupNo = e.GroupNo;
    r.ItemNo = e.ItemNo;
    r.Balance = e.Balance;
    r.EntryMark = e.EntryMark;
    r.EntryState = e.EntryState;
    r.CounterAccountNo = 0;
    r.CounterGroupNo = 0;
    r.CounterItemNo = 0;
    r.Unused65 = {};
    r.CounterMark = 0;
    r.CounterState = 0;
    return r;
  }

 private:
  static constexpr size_t kDescriptionChars = sizeof(RegisterEntryV4::Description.chars);
  static constexpr size_t kFirstChar = offsetof(RegisterEntryV4, Description) + 1;
  static constexpr size_t kClearedPastLength = 48;  // three 16-byte stores: at least the 35
  static_assert(kClearedPastLength >= kDescriptionChars);
  static constexpr size_t kAfterChars = sizeof(RegisterEntryV4) - kFirstChar - kDescriptionChars;

  struct Space {
    RegisterEntryV4 record{};  // Status stays 0
    // Room for the clearing stores that pass the record's end (at most the 48 from character 0).
    uint8_t spare[kClearedPastLength > kAfterChars ? kClearedPastLength - kAfterChars : 1]{};
  };
  Space space_;
  uint8_t accountNo_;
};

}  // namespace tb
