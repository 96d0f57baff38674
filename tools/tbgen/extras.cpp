/*
 * Makes the parts of the books that do not depend on the registers, by combining fixed sample
 * lists with random draws. Bills are made anew for a given year, while phone entries, reminders
 * and inventory are made once per installation. The samples deliberately include edge cases such
 * as empty texts, blank lines, a negative bill and a group without items. The functions share only
 * the Random they are given, so the order in which they are called, and the order of draws inside
 * them, decides the result for a seed.
 */
#include "tools/tbgen/extras.h"

#include <string>

#include "tools/tbgen/encode.h"

namespace tb::gen {

namespace {

// Equal bounds make a fixed amount: Rent comes to 650.00 in every year, whatever the seed.
struct BillSample {
  const char* description;
  int64_t minCents, maxCents;
};

}  // namespace

// Gives one bill for each sample, in table order, and then a fixed credit that takes no draw.
std::vector<Bill> GenerateBills(int year, Random& rng) {
  static const std::vector<BillSample> kBills = {
      {"Rent", 650'00, 650'00},
      {"Pacific Gas & Elec.", 30'00, 140'00},
      {"Pacific Bell", 18'00, 95'00},
      {"City Water Dept.", 15'00, 60'00},
      {"Visa Card", 25'00, 600'00},
      {"MasterCard", 20'00, 450'00},
      {"Car Loan", 245'67, 245'67},
      {"Mortgage", 812'34, 812'34},
      {"State Farm Insurance", 180'00, 600'00},  // 20 characters, the field's capacity
      {"Property Tax", 400'00, 1'100'00},
      {"Newspaper", 8'50, 8'50},
      {"Dr. Alvarez DDS", 40'00, 350'00},
  };
  std::vector<Bill> bills;
  for (const BillSample& sample : kBills) {
    Bill b;
    b.description = sample.description;
    const int month = static_cast<int>(rng.Between(1, 12));
    // Starting at 5 keeps the pay-by day, 4 days earlier, at 1 or later in the same month, and
    // stopping at 28 suits every month, February included.
    const int day = static_cast<int>(rng.Between(5, 28));
    b.dueDate = MakeDate(year, month, day);
    b.payByDate = MakeDate(year, month, day - 4);
    b.amountDueCents = rng.Between(sample.minCents, sample.maxCents);
    // Either the bill is paid in full and its balance is 0, or a part is drawn: 140.00 due with
    // 35.00 paid leaves 105.00. The balance thus stays between 0 and the amount due. The second
    // draw happens only in the partial case, so the number of draws differs from bill to bill.
    const int64_t paid = rng.Chance(50) ? b.amountDueCents : rng.Between(0, b.amountDueCents);
    b.balanceCents = b.amountDueCents - paid;
    b.codeA = static_cast<uint8_t>(rng.Between(0, 3));  // how often it comes
    b.codeB = static_cast<uint8_t>(rng.Chance(50));
    b.codeC = static_cast<uint8_t>(rng.Between(0, 12));
    b.codeD = 0;
    bills.push_back(b);
  }
  // A credit on account: the amount due is negative.
  bills.push_back(
      {"Credit - Sears", 0, 0, 0, 0, MakeDate(year, 6, 15), MakeDate(year, 6, 10), -15'25, -15'25});
  return bills;
}

std::vector<PhoneEntry> GeneratePhone(Random& rng) {
  static const std::vector<const char*> kFirst = {"John",  "Mary",  "Robert", "Linda", "James",
                                                  "Susan", "David", "Karen",  "Mike",  "Nancy"};
  static const std::vector<const char*> kLast = {
      "Smith", "Johnson", "Nguyen", "Garcia", "Miller", "O'Brien", "Kowalski", "Chen", "Peterson"};
  static const std::vector<const char*> kStreets = {"Elm St", "Oak Avenue", "Main Street",
                                                    "El Camino Real", "Maple Court"};
  static const std::vector<const char*> kCities = {"San Jose, CA 95125", "Palo Alto, CA 94301",
                                                   "Sunnyvale, CA 94086", "Portland, OR 97205"};
  std::vector<PhoneEntry> entries;
  // The special entries set after the loop use indexes up to 12, so at least 13 entries are
  // needed.
  for (int i = 0; i < 24; ++i) {
    PhoneEntry e;
    // One draw per statement: the order of the operands of an expression is not fixed, and the
    // books must not depend on the compiler.
    const std::string first = rng.Pick(kFirst);
    e.name = std::string(rng.Pick(kLast)) + ", " + first;
    e.lines[0] = e.name;
    const std::string street = rng.Pick(kStreets);
    e.lines[1] = std::to_string(rng.Between(10, 9999)) + " " + street;
    e.lines[2] = rng.Pick(kCities);
    // Starting at 1000 gives four digits without padding.
    e.lines[3] = "(408) 555-" + std::to_string(rng.Between(1000, 9999));
    // Each of the last four lines is drawn on its own and stays empty if its chance fails, so a
    // filled line can follow an empty one.
    if (rng.Chance(40)) e.lines[4] = "   ";  // blanks only: a blank line
    if (rng.Chance(50)) e.lines[5] = "  Work: (415) 555-" + std::to_string(rng.Between(1000, 9999));
    if (rng.Chance(30)) e.lines[6] = "Birthday 0" + std::to_string(rng.Between(1, 9)) + "/15  ";
    // The replaced text is 13 characters long, so the line keeps its full 31 characters: the text
    // and then 18 times x.
    if (rng.Chance(20)) e.lines[7] = std::string(31, 'x').replace(0, 13, "Note: a line ");
    entries.push_back(e);
  }
  // Overwritten after the loop, not skipped in it, so these entries use up their draws like the
  // others and the rest of the directory is unaffected. Only the lines change; the name stays.
  entries[5].lines = {};                                                      // every line empty
  entries[9].lines = {"", "Mechanic", "", "", "(408) 555-0199", "", "", ""};  // lines 2 and 5
  entries[12].lines.fill(std::string(31, ' '));  // every line blanks only
  return entries;
}

std::vector<Reminder> GenerateReminders(int year, Random& rng) {
  static const std::vector<std::string> kTexts = {
      "Call the bank",
      "Renew car registration",
      "Pay property tax - second installment due",
      "Dentist appointment for the kids, 3:30pm",
      "Mom's birthday - order flowers from the shop on Main",     // 52 characters
      "Quarterly estimated tax payment to IRS and to the state",  // 55 characters
      "Change furnace filter",
      "Insurance renewal: compare quotes before the 15th!",     // 50 characters
      "Cancel magazine subscription before it renews itself!",  // 53 characters
      "",
      "Back up the Tallybooks data disks",
      "Take the car in for its 30,000 mile service and tires",  // 53 characters
  };
  std::vector<Reminder> reminders;
  // Gives one reminder for each text, in table order. The texts are kept at full length, and the
  // empty one gets dates and settings like the rest.
  for (const std::string& text : kTexts) {
    Reminder r;
    const int month = static_cast<int>(rng.Between(1, 12));
    r.first = MakeDate(year, month, static_cast<int>(rng.Between(1, 28)));
    // The same month on day 28, in this year or the next. As the first date is at most day 28, the
    // second is never earlier than the first.
    r.second = MakeDate(year + static_cast<int>(rng.Between(0, 1)), month, 28);
    r.firstSetting = static_cast<uint8_t>(rng.Between(0, 3));   // how it repeats
    r.secondSetting = static_cast<uint8_t>(rng.Between(0, 7));  // days of notice
    r.text = text;
    reminders.push_back(r);
  }
  return reminders;
}

// Replaces the groups but appends the items, so it expects books whose item list is still empty.
void GenerateInventory(Books& books, bool faults, Random& rng) {
  books.inventoryGroups = {{1, "Living Room", 0},
                           {2, "Kitchen", 1},
                           {3, "Bedroom", 0},
                           {5, "Garage and Tools", 2},
                           {6, "Jewelry", 0}};  // no items in 6
  struct ItemSample {
    uint8_t groupNo;
    const char *what, *make;
    int64_t price;
  };
  static const std::vector<ItemSample> kItems = {
      {1, "Sofa, leather", "Ethan Allen", 1'299'00},
      {2, "Microwave oven", "Amana Radarange", 289'95},
      {1, "Television 25in", "Zenith", 549'00},
      {3, "Queen bed", "Sealy Posturepedic", 899'00},
      {2, "Refrigerator", "Whirlpool", 1'049'50},
      {5, "Lawn mower", "Toro", 329'00},
      {1, "VCR", "Panasonic PV-1545", 399'99},
      {5, "Table saw", "Craftsman 10in", 449'00},
      {2, "Dishwasher", "Maytag", 479'00},
      {3, "Dresser", "Bassett", 620'00},
      {1, "Stereo system", "Pioneer", 760'00},
      {5, "Socket set", "Craftsman", 89'99},
  };
  // One counter for each possible group number. Items are numbered within their group in table
  // order, however the groups are mixed: the sofa is 1:1, the microwave oven 2:1 and the
  // television 1:2.
  uint8_t itemNo[256] = {};
  for (const ItemSample& sample : kItems) {
    InventoryItem item;
    item.groupNo = sample.groupNo;
    item.itemNo = ++itemNo[sample.groupNo];
    item.textA = sample.what;
    item.textB = sample.make;
    item.textC = "SN " + std::to_string(rng.Between(10000, 99999999));
    item.textD = "Bought 19" + std::to_string(rng.Between(80, 88));
    const auto day = static_cast<int>(rng.Between(1, 28));  // one draw per statement, as above
    const auto month = static_cast<int>(rng.Between(1, 12));
    item.bought = MakeDate(static_cast<int>(1980 + rng.Between(0, 8)), month, day);
    item.quantity = static_cast<int16_t>(rng.Chance(85) ? 1 : rng.Between(2, 6));
    item.priceCents = sample.price;
    // A fifth is added for replacement and half is kept as value, in whole cents with fractions
    // dropped: 289.95 gives 347.94 and 144.97.
    item.replacementCents = sample.price + sample.price / 5;
    item.valueCents = sample.price / 2;
    item.note = rng.Chance(50) ? "Receipt in the file drawer" : "";
    books.inventoryItems.push_back(item);
  }
  // Takes no draws, so the regular items are the same with and without this fault. The orphan
  // keeps the defaults for what is not set here: quantity 1, and no replacement cost or value.
  if (faults) {
    InventoryItem orphan;
    orphan.groupNo = 9;  // no such group
    orphan.itemNo = 1;
    orphan.textA = "Canoe";
    orphan.priceCents = 350'00;
    books.inventoryItems.push_back(orphan);
    books.faultsAdded.push_back("TB.IN2: an item of group 9, which TB.IN1 does not have");
  }
}

}  // namespace tb::gen
