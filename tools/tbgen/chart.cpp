/*
 * Holds the fixed content of the generated books: accounts, categories, and the payees and amount
 * ranges of ordinary income and spending. Nothing here is random. Accounts and categories refer to
 * each other by number: ChartAccounts links cards and loans to a group and item through
 * CardGroupOf and LoanItemOf, and ChartCategories puts the account number into those same items. A
 * change to a card or loan therefore has to be made on both sides, and the spending tables must
 * keep to the item numbers of the category list.
 */
#include "tools/tbgen/chart.h"

#include "data/accounts.h"
#include "data/categories.h"

namespace tb::gen {

namespace {

// Item kind codes carried by the data files; the kit gives them no meaning.
constexpr uint8_t kIncomeKind = 0;
// Serves as the type of the expense groups as well as of their items.
constexpr uint8_t kExpenseKind = 1;

// The links, flag and carriedWord stay 0 here; ChartAccounts sets them afterwards on the accounts
// that need them.
Account MakeAccount(uint8_t number, const char* name, const char* numberText, uint8_t type,
                    int64_t openingCents) {
  Account a;
  a.number = number;
  a.name = name;
  a.numberText = numberText;
  a.type = type;
  a.option = 1;
  a.openingCents = openingCents;
  return a;
}

// Items are numbered from 1 in the order given, so inserting one in the middle renumbers those
// after it and shifts what the spending tables and LoanItemOf point to. The item count stays 0
// until ChartCategories fills it in at its end.
void AddGroup(std::vector<Category>& list, uint8_t groupNo, const char* name, uint8_t type,
              std::vector<const char*> items, uint8_t itemKind) {
  list.push_back({groupNo, 0, name, type, 0});
  uint8_t itemNo = 0;
  for (const char* item : items) list.push_back({groupNo, ++itemNo, item, itemKind, 0});
}

}  // namespace

// The digit separators set off the cents: 1'250'00 is 125000 cents, or 1,250.00. Money owed on a
// card or loan is a negative opening.
std::vector<Account> ChartAccounts() {
  std::vector<Account> list = {
      MakeAccount(kChecking, "Checking", "123-456789", kOrdinaryAccount, 1'250'00),
      MakeAccount(kSavings, "Savings", "123-987654", kOrdinaryAccount, 4'800'00),
      MakeAccount(kVisa, "Visa Card", "4128003177652210", kCreditCardAccount, -312'45),
      MakeAccount(kCash, "Household Cash", "", kOrdinaryAccount, 60'00),
      MakeAccount(kMasterCard, "MasterCard", "5412 7730 0918", kCreditCardAccount, 0),
      MakeAccount(kCarLoan, "Car Loan", "L-88-20431", kLoanAccount, -8'500'00),
      MakeAccount(kMortgage, "Mortgage", "M-4471-09", kLoanAccount, -84'250'00),
      MakeAccount(kOldChecking, "Old Checking", "555-000123", kOrdinaryAccount, 0),
  };
  // Visa, account 7, gets group 10 item 1, and the mortgage, account 15, gets group 12 item 2.
  // Ordinary accounts keep 0 in both fields.
  for (Account& a : list) {
    if (a.type == kCreditCardAccount) {
      a.linkGroup = CardGroupOf(a.number);
      a.linkItem = 1;
    } else if (a.type == kLoanAccount) {
      a.linkGroup = kLoanGroup;
      a.linkItem = LoanItemOf(a.number);
    }
  }
  // Both lines rely on Old Checking being the last entry; an account added after it would get the
  // closed flag instead.
  list.back().flag = 1;
  list.back().carriedWord = 3;
  return list;
}

std::vector<Category> ChartCategories(bool faults) {
  std::vector<Category> list;
  AddGroup(list, kIncomeGroup, "Income", kIncomeKind,
           {"Salary", "Interest", "Gifts Received", "Other Income"}, kIncomeKind);
  // The household group's last item comes after the auto group, as a code file that grew over
  // the years has it: an item need only follow its own group.
  AddGroup(list, kHouseholdGroup, "Household", kExpenseKind, {"Groceries", "Clothing", "Furniture"},
           kExpenseKind);
  AddGroup(list, 3, "Auto", kExpenseKind, {"Gasoline", "Repairs", "Insurance"}, kExpenseKind);
  // Numbered by hand: a second AddGroup call would add the group again and restart its items at 1.
  list.push_back({kHouseholdGroup, 4, "Home Repairs", kExpenseKind, 0});
  AddGroup(list, 5, "Utilities", kExpenseKind, {"Electric", "Water", "Telephone"}, kExpenseKind);
  AddGroup(list, 6, "Entertainment", kExpenseKind, {"Dining Out", "Movies", "Vacation"},
           kExpenseKind);
  AddGroup(list, 8, "Medical", kExpenseKind, {"Doctor", "Pharmacy", "Dentist"}, kExpenseKind);
  AddGroup(list, kTransfersGroup, "Transfers", kTransferGroup, {"Transfer Out", "Transfer In"},
           kTransferGroup);
  AddGroup(list, kVisaGroup, "Visa Card", kCreditCardPaymentGroup, {"Payment"},
           kCreditCardPaymentGroup);
  AddGroup(list, kMasterCardGroup, "MasterCard", kCreditCardPaymentGroup, {"Payment"},
           kCreditCardPaymentGroup);
  std::vector<const char*> loans = {"Car Loan", "Mortgage"};
  // Added last, so that it becomes item 3 and the car loan and mortgage remain items 1 and 2, with
  // or without faults.
  if (faults) loans.push_back("Boat Loan");
  AddGroup(list, kLoanGroup, "Loan Payments", kLoanPaymentGroup, loans, kLoanPaymentGroup);
  AddGroup(list, 14, "Taxes", kExpenseKind, {"Federal", "State"}, kExpenseKind);

  // Items that stand for an account.
  for (Category& c : list) {
    if (c.IsGroup()) continue;
    if (c.groupNo == kVisaGroup) c.accountNo = kVisa;
    if (c.groupNo == kMasterCardGroup) c.accountNo = kMasterCard;
    if (c.groupNo == kLoanGroup) {
      // Follows the order of the loans list above and must agree with LoanItemOf. The last case is
      // reached only when the boat loan was added.
      c.accountNo = c.itemNo == 1 ? kCarLoan : c.itemNo == 2 ? kMortgage : kUnlistedBoatLoan;
    }
  }
  // Each group announces its items.
  for (Category& group : list) {
    if (!group.IsGroup()) continue;
    uint8_t count = 0;
    // Looks through the whole list, not just up to the next group, so Household comes to 4
    // although Home Repairs is stored after Auto.
    for (const Category& c : list) count += !c.IsGroup() && c.groupNo == group.groupNo;
    group.itemCount = count;
  }
  return list;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Weights are relative, not percentages: they add up to 93, of which groceries have 30.
// Each group and item pair has to exist in ChartCategories.
const std::vector<Spending>& ExpenseSpending() {
  static const std::vector<Spending> kSpending = {
      {2, 1, {"Safeway", "Lucky Stores", "Alpha Beta", "Farmers Market"}, 8'00, 180'00, 30},
      {2, 2, {"Macy's", "Sears", "J.C. Penney"}, 15'00, 250'00, 6},
      {2, 3, {"Levitz Furniture", "Ethan Allen"}, 80'00, 1'200'00, 1},
      {2, 4, {"Orchard Supply Hardware", "Ace Hardware"}, 5'00, 300'00, 4},
      {2, 0, {"Household - misc.", "Drugstore sundries"}, 3'00, 60'00, 3},
      {3, 1, {"Shell Oil", "Chevron", "Texaco", "Arco"}, 10'00, 45'00, 14},
      {3, 2, {"Midas Muffler", "Jiffy Lube", "Sears Auto Center"}, 20'00, 650'00, 2},
      {3, 3, {"State Farm Insurance", "Allstate"}, 180'00, 600'00, 1},
      {5, 1, {"Pacific Gas & Electric"}, 30'00, 140'00, 3},
      {5, 2, {"City Water Department"}, 15'00, 60'00, 2},
      {5, 3, {"Pacific Bell", "AT&T Long Distance"}, 18'00, 95'00, 3},
      {6, 1, {"Denny's", "Sizzler", "Hungry Hunter", "Round Table Pizza"}, 9'00, 85'00, 10},
      {6, 2, {"United Artists Theatre", "Blockbuster Video"}, 3'00, 25'00, 5},
      {6, 3, {"United Airlines", "Hyatt Regency", "Hertz Rent-A-Car"}, 150'00, 1'500'00, 1},
      {8, 1, {"Dr. Chen", "Kaiser Permanente"}, 15'00, 200'00, 2},
      {8, 2, {"Longs Drugs", "Walgreens"}, 4'00, 60'00, 3},
      {8, 3, {"Dr. Alvarez DDS"}, 40'00, 350'00, 1},
      {14, 1, {"Internal Revenue Service"}, 100'00, 3'000'00, 1},
      {14, 2, {"Franchise Tax Board"}, 50'00, 900'00, 1},
  };
  return kSpending;
}

// These weights add up to 13, with 8 for the payroll, and are on a scale of their own, apart from
// the expenses.
const std::vector<Spending>& IncomeSpending() {
  static const std::vector<Spending> kIncome = {
      {1, 1, {"Payroll - Acme Tool & Die"}, 1'800'00, 2'600'00, 8},
      {1, 2, {"Interest"}, 1'12, 40'00, 3},
      {1, 3, {"Gift from Mom", "Birthday gift"}, 20'00, 200'00, 1},
      {1, 4, {"Refund - Sears", "Rebate - Sony"}, 5'00, 120'00, 1},
  };
  return kIncome;
}

// Anything other than Visa gives the MasterCard group, so the caller must pass a card account; a
// third card needs its own case here.
uint8_t CardGroupOf(uint8_t cardAccount) {
  return cardAccount == kVisa ? kVisaGroup : kMasterCardGroup;
}

// Any account that is neither the car loan nor the mortgage gives 3, an item the category list has
// only with faults.
uint8_t LoanItemOf(uint8_t loanAccount) {
  return loanAccount == kCarLoan ? 1 : loanAccount == kMortgage ? 2 : 3;
}

}  // namespace tb::gen
