// The books of an installation as read, the same for the same books in versions 2, 3 and 4: the
// model that the summary's text and JSON writers show and that a comparison of two summaries
// takes. Amounts are whole cents; texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb::dump {

// One account of a year: its list entry and what its register holds.
struct AccountSummary {
  int number = 0;
  std::string name;
  std::string numberText;
  // "ordinary", "credit card", "loan", "flagged" (an account whose flag is set: version 4 keeps
  // no type for it), or "type N" for a code the package does not define.
  std::string type;
  int64_t listedBalanceCents = 0;  // the balance the account list holds
  int64_t transactions = 0;        // the register's transactions
  int64_t amountSumCents = 0;      // the sum of their amounts as stored
  // The running balance the register holds after its last transaction (the opening balance
  // when it holds no other); none for an empty register.
  std::optional<int64_t> lastBalanceCents;
  // Version 4 only: transactions booked in another account's register that name this one as
  // their other side (a transfer, card or loan payment booked once, from its paying side).
  int64_t bookedFromOtherSide = 0;

  bool operator==(const AccountSummary&) const = default;
};

// The transactions booked to one category (or to none).
struct Tally {
  int64_t transactions = 0;
  int64_t amountSumCents = 0;

  bool operator==(const Tally&) const = default;
};

// A group (item number 0) or an item of the category list, with what the registers book to it.
struct CategorySummary {
  int groupNo = 0;
  int itemNo = 0;
  std::string name;
  int kind = 0;       // the group's GroupType, the item's ItemType
  int accountNo = 0;  // an item's linked account, 0 for none (and for every group)
  Tally booked;

  bool operator==(const CategorySummary&) const = default;
};

// What the registers book to a group and item the category list does not hold (0:0: to none).
struct UnlistedCategory {
  int groupNo = 0;
  int itemNo = 0;
  Tally booked;

  bool operator==(const UnlistedCategory&) const = default;
};

struct BillSummary {
  std::string description;
  std::string dueDate;  // "1989-03-05", as stored (the weekday left out)
  std::string payByDate;
  int64_t amountDueCents = 0;
  int64_t balanceCents = 0;
  int codeA = 0, codeB = 0, codeC = 0, codeD = 0;

  bool operator==(const BillSummary&) const = default;
};

// Version 2 only: the printer settings a year's Control.Fil holds (version 3 keeps them in TB.CFG).
struct PrinterSettingsSummary {
  int printerPort = 0;  // 0 LPT1, 1 LPT2, 2 LPT3, 3 COM1, 4 COM2
  std::string startListingCodes;
  bool pauseBetweenPages = false, supportFormfeed = false;

  bool operator==(const PrinterSettingsSummary&) const = default;
};

struct YearSummary {
  std::string name;                      // the fiscal-year directory's name, "1989"
  int version = 0;                       // 2, 3 or 4; 0 when it cannot be told
  std::vector<AccountSummary> accounts;  // in ascending number
  // Registers of account numbers the list does not hold (name, number text and type empty).
  std::vector<AccountSummary> unlistedRegisters;
  std::vector<CategorySummary> categories;           // by group and item; a group before its items
  std::vector<UnlistedCategory> unlistedCategories;  // by group and item
  std::vector<BillSummary> bills;                    // in file order
  std::optional<PrinterSettingsSummary> printer;     // version 2 only

  bool operator==(const YearSummary&) const = default;
};

// An entry of the phone directory: its own 32 bytes (in hexadecimal) and its lines that are not
// blank, in line order, as stored (version 4 keeps no other).
struct PhoneEntrySummary {
  std::string entry;
  std::vector<std::string> lines;

  bool operator==(const PhoneEntrySummary&) const = default;
};

struct ReminderSummary {
  std::string firstBlock, secondBlock;  // hexadecimal
  int firstSetting = 0, secondSetting = 0;
  std::string text;

  bool operator==(const ReminderSummary&) const = default;
};

struct InventoryItemSummary {
  int groupNo = 0, itemNo = 0;
  std::string textA, textB, textC, textD, note;
  std::string block;  // hexadecimal
  int64_t valueACents = 0, valueBCents = 0, valueCCents = 0;
  int word = 0;

  bool operator==(const InventoryItemSummary&) const = default;
};

struct InventoryGroupSummary {
  int groupNo = 0;
  std::string name;
  int setting = 0;
  std::vector<InventoryItemSummary> items;  // in file order

  bool operator==(const InventoryGroupSummary&) const = default;
};

// The settings TB.CFG holds in versions 3 and 4 (version 2 keeps none there).
struct ConfigSummary {
  std::string path;
  int version = 0;
  std::string dataPath, printerFileName;
  std::string startListingCodes, resetCodes, returnLabelCodes, mailingLabelCodes, envelopeCodes;
  bool pauseBetweenPages = false, supportFormfeed = false;
  int phonePrintMode = 0, phonePrintFormat = 0;
  int envelopeLeftMargin = 0, formLength = 0, envelopeTopMargin = 0;

  bool operator==(const ConfigSummary&) const = default;
};

// Version 2 only: the phone directory's print settings (TB.PH1's header) and label codes (TB.PH2's
// header), which version 3 keeps in TB.CFG.
struct PhoneSettingsSummary {
  int printMode = 0, printFormat = 0, envelopeLeftMargin = 0, envelopeTopMargin = 0;
  std::string returnLabelCodes, mailingLabelCodes, envelopeCodes;

  bool operator==(const PhoneSettingsSummary&) const = default;
};

struct Summary {
  std::string dataDir;                  // the data directory read
  std::optional<ConfigSummary> config;  // none when the installation has no TB.CFG
  std::vector<YearSummary> years;
  std::vector<PhoneEntrySummary> phoneEntries;
  std::optional<PhoneSettingsSummary> phoneSettings;  // version 2 only
  std::vector<ReminderSummary> reminders;
  std::vector<InventoryGroupSummary> inventory;
  // Inventory items whose group the inventory does not hold.
  std::vector<InventoryItemSummary> inventoryWithoutGroup;
  // Files that are damaged or cannot be read, each named with what is wrong; what they hold is
  // shown as far as it could be read.
  std::vector<std::string> problems;
};

}  // namespace tb::dump
