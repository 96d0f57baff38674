// The books of a generated installation, independent of the version they are written in: the
// writers of each version turn the same books into that version's files. Amounts are whole
// cents; texts are CP437 bytes (plain ASCII here).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/date_rec.h"

namespace tb::gen {

struct GenOptions {
  int dataVersion = 3;       // 2 or 3
  uint64_t seed = 1;         //
  std::string outDir;        // the installation's root: outDir/TB and outDir/DATA
  int64_t registers = 1000;  // register records in all, every year and account together
  int firstYear = 1989;      // the first fiscal year
  int years = 2;             // fiscal years, one directory each
  bool faults = false;       // add the faults real files have
  int config = -1;           // write TB.CFG: 1 yes, 0 no, -1 the version's default
  bool quiet = false;
};

struct Account {
  uint8_t number = 0;
  std::string name;
  std::string numberText;
  uint8_t type = 0;  // kOrdinaryAccount, kCreditCardAccount, kLoanAccount
  uint8_t flag = 0;  // set on a closed account
  uint8_t linkGroup = 0;
  uint8_t linkItem = 0;
  int16_t carriedWord = 0;
  uint8_t option = 0;
  int64_t openingCents = 0;
};

// A category of the list, in the order of the version-2 code file (every item after its group).
struct Category {
  uint8_t groupNo = 0;
  uint8_t itemNo = 0;  // 0 for a group
  std::string name;
  uint8_t type = 0;       // GroupType of a group, ItemType of an item
  uint8_t accountNo = 0;  // an item standing for an account
  uint8_t itemCount = 0;  // a group's items
  bool IsGroup() const { return itemNo == 0; }
};

struct Transaction {
  DateRec date;
  std::string description;
  uint8_t groupNo = 0;
  uint8_t itemNo = 0;
  int64_t amountCents = 0;   // the stored amount
  int64_t effectCents = 0;   // what it does to the running balance
  int64_t balanceCents = 0;  // running balance after it
  uint8_t mark = 0;
  uint8_t state = 0;
  uint32_t sequence = 0;  // order of generation, to keep same-day entries stable
};

struct Bill {
  std::string description;
  uint8_t codeA = 0, codeB = 0, codeC = 0, codeD = 0;
  DateRec dueDate;
  DateRec payByDate;
  int64_t amountDueCents = 0;
  int64_t balanceCents = 0;
};

struct FiscalYear {
  int year = 0;
  std::vector<Account> accounts;  // in list order
  std::vector<Category> categories;
  std::map<uint8_t, std::vector<Transaction>> registers;  // by account number, in date order
  std::vector<uint8_t> missingRegisters;  // listed accounts whose register is not written
  std::vector<Bill> bills;
  uint8_t billSettingsByte = 0;
  std::array<uint8_t, 24> billSettingsBlock{};
  int billHeaderExtra = 0;           // bills the version-2 header announces beyond the file's end
  uint8_t overCountedAccount = 0;    // an account whose version-3 EntryCount is too high
  uint8_t partialRecordAccount = 0;  // a register ending in a partial record
  int16_t printerPort = 0;
  uint8_t currentAccount = 0;
  DateRec controlDate;
};

struct PhoneEntry {
  std::string name;  // held in the 32-byte entry record as a counted string
  std::array<std::string, 8> lines;
};

struct Reminder {
  DateRec first;
  DateRec second;
  uint8_t firstSetting = 0;
  uint8_t secondSetting = 0;
  std::string text;
};

struct InventoryGroup {
  uint8_t groupNo = 0;
  std::string name;
  uint8_t setting = 0;
};

struct InventoryItem {
  uint8_t groupNo = 0;
  uint8_t itemNo = 0;
  std::string textA, textB, textC, textD, note;
  DateRec bought;
  int16_t quantity = 1;
  int64_t priceCents = 0, replacementCents = 0, valueCents = 0;
};

struct Books {
  std::vector<FiscalYear> years;
  std::vector<PhoneEntry> phone;
  std::vector<Reminder> reminders;
  std::vector<InventoryGroup> inventoryGroups;
  std::vector<InventoryItem> inventoryItems;
  // Printer and phone print settings (the version-2 headers, the version-3 configuration).
  uint8_t phonePrintMode = 1, phonePrintFormat = 1;
  uint8_t envelopeLeftMargin = 40, envelopeTopMargin = 8;
  std::string startListingCodes, returnLabelCodes, mailingLabelCodes, envelopeCodes;
  std::vector<std::string> faultsAdded;  // what --faults did, for the summary
};

// The books of an installation for the options (deterministic for a seed).
Books GenerateBooks(const GenOptions& options);

}  // namespace tb::gen
