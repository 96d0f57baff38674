#include "upgrade34/register_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace tb {
namespace {

// Version-3 records of random bytes (stored lengths up to 255, any characters past the length)
// give the record a field-by-field conversion gives, byte for byte, whatever the record before
// held (a longer description, counter fields filled by the transfer matching).
TEST(RegisterRecordTest, MatchesAFieldByFieldConversion) {
  std::mt19937 random(77);
  const auto accountNo = static_cast<uint8_t>(random());
  RegisterRecordsV4 records(accountNo);
  for (int round = 0; round < 2000; ++round) {
    RegisterEntryV3 e;
    auto* bytes = reinterpret_cast<uint8_t*>(&e);
    for (size_t i = 0; i < sizeof e; ++i) bytes[i] = static_cast<uint8_t>(random());
    if (round % 3 == 0) e.Description.length = static_cast<uint8_t>(random() % 36);

    RegisterEntryV4 expected{};
    expected.EntryDate = e.EntryDate;
    expected.Description.Assign(e.Description.View());
    expected.Amount = e.Amount;
    expected.AccountNo = accountNo;
    expected.GroupNo = e.GroupNo;
    expected.ItemNo = e.ItemNo;
    expected.Balance = e.Balance;
    expected.EntryMark = e.EntryMark;
    expected.EntryState = e.EntryState;

    RegisterEntryV4& got = records.From(e);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "round " << round;
    got.CounterAccountNo = got.CounterGroupNo = got.CounterItemNo = 1;  // as a matched transfer
    got.CounterMark = got.CounterState = 1;
  }
}

}  // namespace
}  // namespace tb
