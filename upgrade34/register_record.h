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
    // both layouts. Then fixed-size stores of zeros from the clamped length on: they clear the
    // characters past it and, whatever the length, the counter fields and the unused bytes at
    // the end (reaching into the spare bytes behind the record); the fields between are written
    // after them.
    static_assert(offsetof(RegisterEntryV3, GroupNo) == sizeof(DateRec) + sizeof(e.Description));
    std::memcpy(bytes + offsetof(RegisterEntryV4, EntryDate), &e,
                offsetof(RegisterEntryV3, GroupNo));
    const size_t length = e.Description.View().size();
    r.Description.length = static_cast<uint8_t>(length);
    std::memset(bytes + kFirstChar + length, 0, kClearedFromLength);
    r.Amount = e.Amount;
    r.AccountNo = accountNo_;
    r.GroupNo = e.GroupNo;
    r.ItemNo = e.ItemNo;
    // Balance, EntryMark and EntryState, in the same order in both.
    static_assert(offsetof(RegisterEntryV3, EntryState) - offsetof(RegisterEntryV3, Balance) ==
                  offsetof(RegisterEntryV4, EntryState) - offsetof(RegisterEntryV4, Balance));
    std::memcpy(bytes + offsetof(RegisterEntryV4, Balance), &e.Balance, kBalanceToState);
    return r;
  }

 private:
  static constexpr size_t kDescriptionChars = sizeof(RegisterEntryV4::Description.chars);
  static constexpr size_t kFirstChar = offsetof(RegisterEntryV4, Description) + 1;
  static constexpr size_t kBalanceToState =
      offsetof(RegisterEntryV4, EntryState) + 1 - offsetof(RegisterEntryV4, Balance);
  // Four 16-byte stores: from the first character they reach the record's end.
  static constexpr size_t kClearedFromLength = 64;
  static_assert(kFirstChar + kClearedFromLength >= sizeof(RegisterEntryV4));
  static constexpr size_t kSpare =
      kFirstChar + kDescriptionChars + kClearedFromLength - sizeof(RegisterEntryV4);

  struct Space {
    RegisterEntryV4 record{};  // Status stays 0
    uint8_t spare[kSpare]{};   // where the stores of zeros from the longest length end
  };
  Space space_;
  uint8_t accountNo_;
};

}  // namespace tb
