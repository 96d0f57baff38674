// The account list and the registers in every version.
//
//   version 2: the list is records 4.. of Control.Fil (65 bytes); register Account.NNN, 65 bytes
//   version 3: Accounts.Fil, 60 bytes, no header; register Account.NNN (and Temp.acc), 57 bytes
//   version 4: keyed files (record 0 the keyed header): Acc_Log.Fil, 78 bytes, and Register.Fil,
//              73 bytes, holding the transactions of every account
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/bcd10.h"
#include "data/counted_string.h"
#include "data/date_rec.h"
#include "data/little_endian.h"
#include "data/real6.h"

namespace tb {

inline constexpr std::string_view kAccountsFileName = "Accounts.Fil";
// A register of version 3 layout too, read and written as RegisterEntryV3, but with no account
// number in its name.
inline constexpr std::string_view kTempRegisterFileName = "Temp.acc";
inline constexpr std::string_view kAccountLogFileName = "Acc_Log.Fil";
inline constexpr std::string_view kRegisterFileName = "Register.Fil";

// AccountType of versions 2 and 3.
inline constexpr uint8_t kOrdinaryAccount = 0;
inline constexpr uint8_t kCreditCardAccount = 1;
inline constexpr uint8_t kLoanAccount = 2;

// "Account." followed by the account number in three digits: Account.007, Account.255.
std::string RegisterFileName(uint8_t accountNo);

#pragma pack(push, 1)

// The members stand in the order of the file's bytes, packed without padding, so adding, moving or
// resizing one changes the file format. The asserts below stop the build when that happens.
struct AccountEntryV2 {
  // Takes one byte more than its capacity: 21 bytes for 20 characters, so NumberText starts at
  // byte 21 and, with 17 bytes of its own, ends before AccountNo at 38.
  CountedString<20> AccountName;
  CountedString<16> NumberText;
  uint8_t AccountNo = 0;    // 1..255
  uint8_t LinkGroupNo = 0;  // the category item that stands for this account
  uint8_t LinkItemNo = 0;
  // Holds the place of byte 41; without it EntryCount and all that follows would be read one byte
  // too early.
  uint8_t Unused41 = 0;     // not carried into version 3
  // Signed 16 bits, so the largest count it can state is 32767.
  int16_t EntryCount = 0;   // records of the account's register
  uint8_t AccountType = 0;  // kOrdinaryAccount, kCreditCardAccount, kLoanAccount
  uint8_t AccountFlag = 0;
  int16_t CarriedWord = 0;
  Bcd10 Balance;
  // The last position comes before the first in the file, here and in version 3.
  int16_t ViewLast = 0;
  int16_t ViewFirst = 0;
  int16_t ViewCurrent = 0;
  uint8_t AccountOption = 0;
};
// 38 bytes of text, 4 single bytes, 2 for the count, 2 single bytes, 2 for the word, 10 for the
// balance, 6 for the view and 1 for the option make 65.
static_assert(sizeof(AccountEntryV2) == 65);
// The size alone would not show two members of equal size changing places; the offsets do.
static_assert(offsetof(AccountEntryV2, NumberText) == 21 &&
              offsetof(AccountEntryV2, AccountNo) == 38);
static_assert(offsetof(AccountEntryV2, LinkGroupNo) == 39);
static_assert(offsetof(AccountEntryV2, LinkItemNo) == 40);
static_assert(offsetof(AccountEntryV2, EntryCount) == 42);
static_assert(offsetof(AccountEntryV2, AccountType) == 44);
static_assert(offsetof(AccountEntryV2, AccountFlag) == 45);
static_assert(offsetof(AccountEntryV2, CarriedWord) == 46 &&
              offsetof(AccountEntryV2, Balance) == 48);
static_assert(offsetof(AccountEntryV2, ViewLast) == 58 &&
              offsetof(AccountEntryV2, ViewFirst) == 60);
static_assert(offsetof(AccountEntryV2, ViewCurrent) == 62);
static_assert(offsetof(AccountEntryV2, AccountOption) == 64);

// The version 2 entry without byte 41 and with a six-byte balance: 65 - 1 - 4 = 60. Members up to
// LinkItemNo keep their offsets, EntryCount to Balance move down by one and the rest by five.
struct AccountV3 {
  CountedString<20> AccountName;
  CountedString<16> NumberText;
  uint8_t AccountNo = 0;
  uint8_t LinkGroupNo = 0;
  uint8_t LinkItemNo = 0;
  // Lies at the odd offset 41, which only the packing allows; copy the value out rather than take
  // an int16_t pointer to it.
  int16_t EntryCount = 0;
  uint8_t AccountType = 0;
  uint8_t AccountFlag = 0;
  int16_t CarriedWord = 0;
  // Binary where version 2 had decimal digits, so a fraction such as 0.10 is held rounded, not
  // exactly.
  Real6 Balance;
  int16_t ViewLast = 0;
  int16_t ViewFirst = 0;
  int16_t ViewCurrent = 0;
  uint8_t AccountOption = 0;
};
static_assert(sizeof(AccountV3) == 60);
static_assert(offsetof(AccountV3, NumberText) == 21 && offsetof(AccountV3, AccountNo) == 38);
static_assert(offsetof(AccountV3, LinkGroupNo) == 39 && offsetof(AccountV3, LinkItemNo) == 40);
static_assert(offsetof(AccountV3, EntryCount) == 41 && offsetof(AccountV3, AccountType) == 43);
static_assert(offsetof(AccountV3, AccountFlag) == 44 && offsetof(AccountV3, CarriedWord) == 45);
static_assert(offsetof(AccountV3, Balance) == 47 && offsetof(AccountV3, ViewLast) == 53);
static_assert(offsetof(AccountV3, ViewFirst) == 55 && offsetof(AccountV3, ViewCurrent) == 57);
static_assert(offsetof(AccountV3, AccountOption) == 59);

// Has no member for the entry count, the carried word or the view positions of version 3, and
// AccountFlag survives only through AccountTypeV4.
struct AccountV4 {
  // These four bytes in front move the name from 0 to 4, the number text from 21 to 25 and
  // AccountNo from 38 to 42.
  int32_t Status = 0;  // keyed-file record status, 0 = in use
  CountedString<20> AccountName;
  CountedString<16> NumberText;
  uint8_t AccountNo = 0;
  // One byte is enough, as account numbers run from 1 to 255 and so there are at most 255 places
  // in the list.
  uint8_t ListOrder = 0;  // 1 for the first account written, 2 for the next, ...
  uint8_t LinkGroupNo = 0;
  uint8_t LinkItemNo = 0;
  // An unflagged loan account, type 2, is stored as 3; a flagged one as 0.
  uint8_t AccountTypeV4 = 0;  // 0 when AccountFlag is set, else AccountType + 1
  Real6 Balance;
  // The braces zero these bytes in a new record, so no leftover memory reaches the file.
  std::array<uint8_t, 20> Unused53{};
  uint8_t AccountOption = 0;
  std::array<uint8_t, 4> Unused74{};
};
static_assert(sizeof(AccountV4) == 78);
static_assert(offsetof(AccountV4, AccountName) == 4 && offsetof(AccountV4, NumberText) == 25);
static_assert(offsetof(AccountV4, AccountNo) == 42 && offsetof(AccountV4, ListOrder) == 43);
static_assert(offsetof(AccountV4, LinkGroupNo) == 44 && offsetof(AccountV4, LinkItemNo) == 45);
static_assert(offsetof(AccountV4, AccountTypeV4) == 46 && offsetof(AccountV4, Balance) == 47);
static_assert(offsetof(AccountV4, Unused53) == 53 && offsetof(AccountV4, AccountOption) == 73);
static_assert(offsetof(AccountV4, Unused74) == 74);

// As long as AccountEntryV2, 65 bytes, so a record's length does not tell the two kinds apart.
struct RegisterEntryV2 {
  DateRec EntryDate;
  CountedString<35> Description;
  uint8_t GroupNo = 0;  // 0 = no category
  uint8_t ItemNo = 0;
  Bcd10 Amount;
  Bcd10 Balance;  // running balance
  uint8_t EntryMark = 0;
  uint8_t EntryState = 0;
};
static_assert(sizeof(RegisterEntryV2) == 65);
static_assert(offsetof(RegisterEntryV2, Description) == 5);
static_assert(offsetof(RegisterEntryV2, GroupNo) == 41 && offsetof(RegisterEntryV2, ItemNo) == 42);
static_assert(offsetof(RegisterEntryV2, Amount) == 43 && offsetof(RegisterEntryV2, Balance) == 53);
static_assert(offsetof(RegisterEntryV2, EntryMark) == 63);
static_assert(offsetof(RegisterEntryV2, EntryState) == 64);

// The first 43 bytes are laid out as in version 2; the two amounts, four bytes shorter each, bring
// 65 down to 57.
struct RegisterEntryV3 {
  DateRec EntryDate;
  CountedString<35> Description;
  uint8_t GroupNo = 0;
  uint8_t ItemNo = 0;
  Real6 Amount;
  Real6 Balance;
  uint8_t EntryMark = 0;
  uint8_t EntryState = 0;
};
static_assert(sizeof(RegisterEntryV3) == 57);
static_assert(offsetof(RegisterEntryV3, Description) == 5);
static_assert(offsetof(RegisterEntryV3, GroupNo) == 41 && offsetof(RegisterEntryV3, ItemNo) == 42);
static_assert(offsetof(RegisterEntryV3, Amount) == 43 && offsetof(RegisterEntryV3, Balance) == 49);
static_assert(offsetof(RegisterEntryV3, EntryMark) == 55);
static_assert(offsetof(RegisterEntryV3, EntryState) == 56);

// Amount now stands before the category and AccountNo between them, so a version 3 record has to
// be carried over member by member, not as one block.
struct RegisterEntryV4 {
  int32_t Status = 0;
  DateRec EntryDate;
  CountedString<35> Description;
  Real6 Amount;
  // Needed because one file holds every account's transactions; in the older versions the
  // register's file name gave the number.
  uint8_t AccountNo = 0;  // the account whose register held the transaction
  uint8_t GroupNo = 0;
  uint8_t ItemNo = 0;
  Real6 Balance;
  uint8_t EntryMark = 0;
  uint8_t EntryState = 0;
  // Zero is free to mean none because account numbers start at 1.
  uint8_t CounterAccountNo = 0;  // the other account of a transfer, 0 if none
  uint8_t CounterGroupNo = 0;
  uint8_t CounterItemNo = 0;
  // Fills bytes 65 to 70, which keeps CounterMark at 71; zeroed in a new record.
  std::array<uint8_t, 6> Unused65{};
  uint8_t CounterMark = 0;   // EntryMark of the other side's record
  uint8_t CounterState = 0;  // EntryState of that record
};
// 62 bytes up to EntryState, 3 for the counter account and category, 6 unused and 2 for the
// counter mark and state make 73.
static_assert(sizeof(RegisterEntryV4) == 73);
static_assert(offsetof(RegisterEntryV4, EntryDate) == 4);
static_assert(offsetof(RegisterEntryV4, Description) == 9);
static_assert(offsetof(RegisterEntryV4, Amount) == 45 &&
              offsetof(RegisterEntryV4, AccountNo) == 51);
static_assert(offsetof(RegisterEntryV4, GroupNo) == 52 && offsetof(RegisterEntryV4, ItemNo) == 53);
static_assert(offsetof(RegisterEntryV4, Balance) == 54 &&
              offsetof(RegisterEntryV4, EntryMark) == 60);
static_assert(offsetof(RegisterEntryV4, EntryState) == 61);
static_assert(offsetof(RegisterEntryV4, CounterAccountNo) == 62);
static_assert(offsetof(RegisterEntryV4, CounterGroupNo) == 63);
static_assert(offsetof(RegisterEntryV4, CounterItemNo) == 64);
static_assert(offsetof(RegisterEntryV4, Unused65) == 65);
static_assert(offsetof(RegisterEntryV4, CounterMark) == 71);
static_assert(offsetof(RegisterEntryV4, CounterState) == 72);

#pragma pack(pop)

}  // namespace tb
