/*
 * Runs ConvertBillsV3 over small version-2 Bills.Fil files and compares the result byte for byte
 * with version-3 records built by hand. BillsFile joins a header to the bills with a count that
 * need not match them, so a test can announce too many or too few. The settings in the header are
 * looked for in the control record of Run23(), which is therefore reset between cases that share
 * one test.
 */
#include "data/bills.h"
#include "upgrade23/converters.h"
#include "upgrade23/upgrade23_test_support.h"

namespace tb::testing23 {
namespace {

using BillsConversionTest = ConverterTest;

BillRecV2 BillV2(std::string_view description, int64_t due, int64_t balance) {
  BillRecV2 b;
  b.Description = Text<20>(description);
  b.BillCodeA = 1;
  b.BillCodeB = 2;
  b.DueDate = DateRec{1989, 4, 15, 6};
  b.PayByDate = DateRec{1989, 4, 10, 1};
  b.AmountDue = Cents(due);
  b.Balance = Cents(balance);
  b.BillCodeC = 3;
  b.BillCodeD = 4;
  return b;
}

BillRecV3 BillV3(std::string_view description, int64_t due, int64_t balance) {
  BillRecV3 b;
  b.Description = Text<20>(description);
  b.BillCodeA = 1;
  b.BillCodeB = 2;
  b.DueDate = DateRec{1989, 4, 15, 6};
  b.PayByDate = DateRec{1989, 4, 10, 1};
  b.AmountDue = CentsReal(due);
  b.Balance = CentsReal(balance);
  b.BillCodeC = 3;
  b.BillCodeD = 4;
  return b;
}

std::string BillsFile(int16_t n, const std::vector<BillRecV2>& bills) {
  BillHeaderV2 header;
  header.BillRecords = n;
  header.BillSettingsByte = 0x5A;
  // Byte k holds k + 1, so a shifted copy shows: the control record must have 1 at index 0 and 24
  // at index 23.
  for (size_t k = 0; k < header.BillSettingsBlock.size(); ++k) {
    header.BillSettingsBlock[k] = static_cast<uint8_t>(k + 1);
  }
  return Bytes(header) + FileOf(bills);
}

TEST_F(BillsConversionTest, BillsLoseTheHeaderWhoseSettingsGoToTheControlRecord) {
  const std::vector<BillRecV2> bills = {BillV2("Rent, the whole year", 50000, 0),
                                        BillV2("Power", 4375, -1250), BillV2("Extra", 1, 1)};
  // The count includes the header: 3 announces two bills, so the third in the file, "Extra", is
  // dropped, and both 1 and 0 announce none.
  const struct {
    int16_t n;
    std::vector<BillRecV3> expected;
  } cases[] = {
      {3, {BillV3("Rent, the whole year", 50000, 0), BillV3("Power", 4375, -1250)}},
      {1, {}},
      {0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Write("Bills.Fil", BillsFile(c.n, bills));
    ConvertBillsV3();
    EXPECT_EQ(Read("Bills.Fil"), FileOf(c.expected));
    EXPECT_FALSE(Exists("Bill.New"));
    const ControlV3& control = Run23().control;
    EXPECT_EQ(control.BillsFlag, 0x5A);
    EXPECT_EQ(control.BillsBlock[0], 1);
    EXPECT_EQ(control.BillsBlock[23], 24);
    ResetRun23();
  }
}

// A count beyond the file's end stops at the read of the first bill that is not there; one below
// zero stops at once. Either way Bills.Fil stays as it was.
TEST_F(BillsConversionTest, CountTheFileDoesNotHoldStopsTheRun) {
  const std::string bills = BillsFile(5, {BillV2("Rent", 50000, 0), BillV2("Power", 4375, 0)});
  for (int16_t n : {5, -7}) {
    SCOPED_TRACE(n);
    std::string damaged = bills;
    // The count is the first two bytes of the file; 5 announces four bills where two follow, so
    // the third read fails.
    std::memcpy(damaged.data(), &n, 2);
    Write("Bills.Fil", damaged);
    EXPECT_EQ(Stopped(ConvertBillsV3), "Error on File: Bills.Fil|Disk read error.");
    EXPECT_EQ(Read("Bills.Fil"), damaged);
    EXPECT_EQ(Run23().control.BillsFlag, 0);
  }
}

TEST_F(BillsConversionTest, MissingBillsFileStopsTheRun) {
  EXPECT_EQ(Stopped(ConvertBillsV3), "Error on File: Bills.Fil|File not found.");
}

}  // namespace
}  // namespace tb::testing23
