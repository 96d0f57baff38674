/*
 * Prints an account list or a register as a table, record by record, with the record type chosen
 * by view.layout.version. The older layouts are walked from record 0 up to the count the source
 * gives; for version 4, ShowKeyedContainer runs first and its marks of free records are handed to
 * the walk. Both entry points call CheckTail once the rows are done. The cells of a row follow the
 * order of the table's columns, so a column and its cell must be added or moved together.
 */
#include "tools/tbdump/view_accounts.h"

#include "data/accounts.h"
#include "tools/tbdump/records_loop.h"

namespace tb::dump {

namespace {

// The byte is promoted to int, so 7 shows as "7" and not as a control character.
std::string Byte(uint8_t b) { return std::to_string(b); }

// All three are int16_t, so the compiler will not notice a changed order; it has to fit the
// heading "Last/First/Cur".
std::string Views(int16_t last, int16_t first, int16_t current) {
  return Num(last) + "/" + Num(first) + "/" + Num(current);
}

void ShowAccountListV3(View& view) {
  Table table(view.out, {{"Rec", 5, true},
                         {"No", 3, true},
                         {"Type", 4, true},
                         {"Flag", 4, true},
                         {"Link", 7},
                         {"Entries", 7, true},
                         {"Carried", 7, true},
                         {"Balance", 14, true},
                         {"Last/First/Cur", 14},
                         {"Opt", 3, true},
                         {"Account Name / Number", 0}});
  table.Header();
  EachRecord<AccountV3>(view, 0, view.source.Records(), [&](uint32_t n, const AccountV3& a) {
    table.Row({Num(n), Byte(a.AccountNo), Byte(a.AccountType), Byte(a.AccountFlag),
               Category(a.LinkGroupNo, a.LinkItemNo), Num(a.EntryCount), Num(a.CarriedWord),
               Amount(a.Balance), Views(a.ViewLast, a.ViewFirst, a.ViewCurrent),
               Byte(a.AccountOption),
               view.Text(a.AccountName, n, "AccountName") + " " +
                   view.Text(a.NumberText, n, "NumberText")});
  });
}

void ShowAccountListV4(View& view) {
  const std::vector<bool> isFree = ShowKeyedContainer(view);
  Table table(view.out, {{"Rec", 5, true},
                         {"Status", 6, true},
                         {"No", 3, true},
                         {"Order", 5, true},
                         {"Link", 7},
                         {"TypeV4", 6, true},
                         {"Balance", 14, true},
                         {"Opt", 3, true},
                         {"Account Name / Number", 0}});
  table.Header();
  EachKeyedRecord<AccountV4>(view, isFree, table, [&](uint32_t n, const AccountV4& a) {
    table.Row({Num(n), Num(a.Status), Byte(a.AccountNo), Byte(a.ListOrder),
               Category(a.LinkGroupNo, a.LinkItemNo), Byte(a.AccountTypeV4), Amount(a.Balance),
               Byte(a.AccountOption),
               view.Text(a.AccountName, n, "AccountName") + " " +
                   view.Text(a.NumberText, n, "NumberText")});
  });
}

// Nine characters hold a date such as "05/Jan/89", and 14 hold an amount as long as
// "-99,999,999.99".
std::vector<Column> RegisterColumns() {
  return {{"Rec", 6, true},      {"Date", 9},       {"Cat", 7},         {"Amount", 14, true},
          {"Balance", 14, true}, {"Mark", 4, true}, {"State", 5, true}, {"Description", 0}};
}

// One body serves both types because it uses only field names they share. Entry decides the record
// layout and, through each field's type, which overload of Amount is called.
template <typename Entry>
void ShowRegisterV2OrV3(View& view) {
  Table table(view.out, RegisterColumns());
  table.Header();
  EachRecord<Entry>(view, 0, view.source.Records(), [&](uint32_t n, const Entry& e) {
    table.Row({Num(n), ShortDate(e.EntryDate), Category(e.GroupNo, e.ItemNo), Amount(e.Amount),
               Amount(e.Balance), Byte(e.EntryMark), Byte(e.EntryState),
               view.Text(e.Description, n, "Description")});
  });
}

void ShowRegisterV4(View& view) {
  const std::vector<bool> isFree = ShowKeyedContainer(view);
  Table table(view.out, {{"Rec", 7, true},
                         {"Status", 6, true},
                         {"Acc", 3, true},
                         {"Date", 9},
                         {"Cat", 7},
                         {"Amount", 14, true},
                         {"Balance", 14, true},
                         {"M/S", 7},
                         {"Other side", 13},
                         {"M/S", 7},
                         {"Description", 0}});
  table.Header();
  EachKeyedRecord<RegisterEntryV4>(view, isFree, table, [&](uint32_t n, const RegisterEntryV4& e) {
    // The dash stands only for an other side whose account, group and item are all 0; with just
    // one of them set, the zeros are shown too.
    const std::string counter =
        e.CounterAccountNo == 0 && e.CounterGroupNo == 0 && e.CounterItemNo == 0
            ? "-"
            : Byte(e.CounterAccountNo) + " " + Category(e.CounterGroupNo, e.CounterItemNo);
    // The first mark and state pair belongs to the entry itself, the second to the other side; the
    // second is printed even when that side shows as "-".
    table.Row({Num(n), Num(e.Status), Byte(e.AccountNo), ShortDate(e.EntryDate),
               Category(e.GroupNo, e.ItemNo), Amount(e.Amount), Amount(e.Balance),
               Byte(e.EntryMark) + "/" + Byte(e.EntryState), counter,
               Byte(e.CounterMark) + "/" + Byte(e.CounterState),
               view.Text(e.Description, n, "Description")});
  });
}

}  // namespace

void ShowAccountList(View& view) {
  // Any version but 4 is read as AccountV3, version 2 included.
  if (view.layout.version == 4) {
    ShowAccountListV4(view);
  } else {
    ShowAccountListV3(view);
  }
  CheckTail(view);
}

void ShowRegister(View& view) {
  // The fallback differs from ShowAccountList: here any version but 2 and 3 is read as version 4.
  if (view.layout.version == 2) {
    ShowRegisterV2OrV3<RegisterEntryV2>(view);
  } else if (view.layout.version == 3) {
    ShowRegisterV2OrV3<RegisterEntryV3>(view);
  } else {
    ShowRegisterV4(view);
  }
  CheckTail(view);
}

}  // namespace tb::dump
