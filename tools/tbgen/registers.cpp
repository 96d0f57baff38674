#include "tools/tbgen/registers.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "data/accounts.h"
#include "tools/tbgen/chart.h"
#include "tools/tbgen/encode.h"

namespace tb::gen {

namespace {

constexpr uint8_t kClearedMark = '*';

// Builds the registers of one year, one event (one transaction, or the two sides of a payment
// or transfer) at a time.
class RegisterBuilder {
 public:
  RegisterBuilder(FiscalYear& fy, Random& rng) : fy_(fy), rng_(rng) {}

  // Adds one record to `account`'s register.
  void Add(uint8_t account, const DateRec& date, std::string description, uint8_t groupNo,
           uint8_t itemNo, int64_t amountCents, int64_t effectCents) {
    Transaction t;
    t.date = date;
    t.description = std::move(description);
    t.groupNo = groupNo;
    t.itemNo = itemNo;
    t.amountCents = amountCents;
    t.effectCents = effectCents;
    t.mark = rng_.Chance(70) ? kClearedMark : 0;
    t.state = static_cast<uint8_t>(rng_.Chance(20) ? 1 : 0);
    t.sequence = sequence_++;
    fy_.registers[account].push_back(std::move(t));
    ++written_;
  }

  int64_t Written() const { return written_; }

  DateRec AnyDate() {
    return DateInYear(fy_.year, static_cast<int>(rng_.Between(0, DaysInYear(fy_.year) - 1)));
  }

  // An amount between the bounds: a third of them whole, the rest to the cent.
  int64_t Amount(int64_t minCents, int64_t maxCents) {
    int64_t cents = rng_.Between(minCents, maxCents);
    if (rng_.Chance(33)) cents -= cents % 100;
    return std::max<int64_t>(cents, 1);
  }

  void Opening(const Account& account, bool firstYear) {
    Add(account.number, MakeDate(fy_.year, 1, 1), firstYear ? "Opening Balance" : "Balance forward",
        0, 0, account.openingCents, account.openingCents);
  }

  void Expense() {
    const Spending& s = PickWeighted(ExpenseSpending());
    const uint8_t account = ExpenseAccount(s);
    std::string payee = rng_.Pick(s.payees);
    int64_t cents = -Amount(s.minCents, s.maxCents);
    if (rng_.Chance(3)) {  // a refund: booked on the same category, the other way
      cents = -cents / 4 + 1;
      payee = "Refund - " + payee;
    } else if (account == kChecking && rng_.Chance(60)) {
      payee = "Chk " + std::to_string(++checkNo_) + " " + payee;
    }
    Add(account, AnyDate(), payee, s.groupNo, s.itemNo, cents, cents);
  }

  void Income() {
    const Spending& s = PickWeighted(IncomeSpending());
    const uint8_t account = s.itemNo == 2 ? kSavings : kChecking;
    const int64_t cents = Amount(s.minCents, s.maxCents);
    // One draw per statement: the order of a call's arguments is not fixed, and the books must
    // not depend on the compiler.
    const std::string& payee = rng_.Pick(s.payees);
    Add(account, AnyDate(), payee, s.groupNo, s.itemNo, cents, cents);
  }

  // Service charges and adjustments, booked without a category.
  void Uncategorised() {
    static const std::vector<std::pair<const char*, int64_t>> kEntries = {
        {"Service charge", -5'00},
        {"Check printing", -12'50},
        {"Adjustment", 37},
        {"Bank error in your favor", 10'00},
        {"Returned check fee", -15'00}};
    const auto& [text, cents] = rng_.Pick(kEntries);
    Add(kChecking, AnyDate(), text, 0, 0, cents, cents);
  }

  // A transfer between two ordinary accounts: the same date, amount and group on both sides,
  // item 1 on the paying side and item 2 on the receiving side. No two transfers share a date
  // and an amount, so that each paying record has exactly one receiving record.
  void Transfer() {
    static const std::vector<std::pair<uint8_t, uint8_t>> kPairs = {
        {kChecking, kSavings}, {kChecking, kSavings}, {kSavings, kChecking}, {kChecking, kCash}};
    const auto [from, to] = rng_.Pick(kPairs);
    const DateRec date = AnyDate();
    const int64_t cents =
        UniqueTransferAmount(date, to == kCash ? Amount(20'00, 200'00) : Amount(50'00, 2'000'00));
    const std::string toName = AccountName(to), fromName = AccountName(from);
    Add(from, date, "Transfer to " + toName, kTransfersGroup, 1, cents, -cents);
    Add(to, date, "Transfer from " + fromName, kTransfersGroup, 2, cents, cents);
  }

  // A card payment from checking: the card's group and item 1 on both sides.
  void CardPayment() {
    const uint8_t card = rng_.Chance(60) ? kVisa : kMasterCard;
    const DateRec date = AnyDate();
    const int64_t cents = Amount(40'00, 650'00);
    Add(kChecking, date, "Payment - " + AccountName(card), CardGroupOf(card), 1, cents, -cents);
    Add(card, date, "Payment - Thank You", CardGroupOf(card), 1, cents, cents);
  }

  // A loan payment from checking: the loan group and the loan's item on both sides.
  void LoanPayment(uint8_t loan) {
    const int64_t cents = loan == kCarLoan ? 245'67 : loan == kMortgage ? 812'34 : 150'00;
    const DateRec date = AnyDate();
    const std::string name = loan == kUnlistedBoatLoan ? "Boat Loan" : AccountName(loan);
    Add(kChecking, date, name + " payment", kLoanGroup, LoanItemOf(loan), cents, -cents);
    Add(loan, date, "Payment received", kLoanGroup, LoanItemOf(loan), cents, cents);
  }

  uint8_t AnyLoan() { return rng_.Chance(50) ? kCarLoan : kMortgage; }

 private:
  const Spending& PickWeighted(const std::vector<Spending>& list) {
    std::vector<int> weights;
    for (const Spending& s : list) weights.push_back(s.weight);
    return list[rng_.Weighted(weights)];
  }

  // Card purchases for what is bought in shops, cash for small things, checks for the rest.
  uint8_t ExpenseAccount(const Spending& s) {
    const bool shop = s.groupNo == kHouseholdGroup || s.groupNo == 6 || s.groupNo == 3;
    if (shop && rng_.Chance(35)) return rng_.Chance(60) ? kVisa : kMasterCard;
    if (s.maxCents <= 200'00 && rng_.Chance(20)) return kCash;
    return kChecking;
  }

  std::string AccountName(uint8_t number) const {
    for (const Account& a : fy_.accounts) {
      if (a.number == number) return a.name;
    }
    return "Account " + std::to_string(number);
  }

  int64_t UniqueTransferAmount(const DateRec& date, int64_t cents) {
    const int day = date.Month * 32 + date.Day;
    while (!transferKeys_.insert({day, cents}).second) ++cents;
    return cents;
  }

  FiscalYear& fy_;
  Random& rng_;
  uint32_t sequence_ = 0;
  int64_t written_ = 0;
  int checkNo_ = 1000;
  std::set<std::pair<int, int64_t>> transferKeys_;
};

void AddFaultRecords(RegisterBuilder& builder, const DateRec& date) {
  builder.Add(kChecking, date, "Chk 999 Unknown payee", kMissingGroup, 1, -42'00, -42'00);
  builder.Add(kChecking, date, "Chk 998 Item not listed", kHouseholdGroup, 9, -17'25, -17'25);
  builder.Add(kUnlistedBoatLoan, MakeDate(date.Year, 1, 1), "Opening Balance", 0, 0, -6'000'00,
              -6'000'00);
  builder.LoanPayment(kUnlistedBoatLoan);
  builder.LoanPayment(kUnlistedBoatLoan);
}

// Sorts each register by date (same-day records in the order they were made) and sets the
// running balances.
void FinishRegisters(FiscalYear& fy) {
  for (auto& [account, records] : fy.registers) {
    std::sort(records.begin(), records.end(), [](const Transaction& a, const Transaction& b) {
      const auto key = [](const Transaction& t) {
        return std::make_tuple(t.date.Month, t.date.Day, t.sequence);
      };
      return key(a) < key(b);
    });
    int64_t balance = 0;
    for (Transaction& t : records) t.balanceCents = balance += t.effectCents;
  }
}

}  // namespace

void GenerateRegisters(FiscalYear& fy, int64_t records, bool faults, bool firstYear, Random& rng) {
  RegisterBuilder builder(fy, rng);
  if (faults && firstYear) AddFaultRecords(builder, MakeDate(fy.year, 2, 14));
  for (const Account& a : fy.accounts) {
    if (builder.Written() >= records) break;
    if (a.flag == 0) builder.Opening(a, firstYear);
  }
  // Expense, income, transfer, card payment, loan payment, uncategorised.
  const std::vector<int> weights = {60, 10, 12, 7, 6, 5};
  while (builder.Written() < records) {
    size_t kind = rng.Weighted(weights);
    if (records - builder.Written() < 2 && kind >= 2 && kind <= 4) kind = 0;
    switch (kind) {
      case 0:
        builder.Expense();
        break;
      case 1:
        builder.Income();
        break;
      case 2:
        builder.Transfer();
        break;
      case 3:
        builder.CardPayment();
        break;
      case 4:
        builder.LoanPayment(builder.AnyLoan());
        break;
      default:
        builder.Uncategorised();
        break;
    }
  }
  FinishRegisters(fy);
}

}  // namespace tb::gen
