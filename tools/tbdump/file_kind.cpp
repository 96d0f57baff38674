#include "tools/tbdump/file_kind.h"

#include <cctype>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"

namespace tb::dump {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "account." followed by three digits.
bool IsRegisterName(std::string_view name) {
  if (name.size() != 11 || name.substr(0, 8) != "account.") return false;
  for (char c : name.substr(8)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

struct NamedKind {
  const char* name;  // lower case
  Family family;
  const char* what;
  std::vector<Layout> layouts;
};

const std::vector<NamedKind>& Kinds() {
  static const std::vector<NamedKind> kKinds = {
      {"control.fil",
       Family::kControl,
       "control file",
       {{2, kControlV2RecLen}, {3, sizeof(ControlV3)}, {4, sizeof(ControlV4)}}},
      {"tb.cfg", Family::kConfig, "configuration", {{3, sizeof(ConfigV3)}, {4, sizeof(ConfigV4)}}},
      {"accounts.fil", Family::kAccountList, "account list", {{3, sizeof(AccountV3)}}},
      {"accounts.old", Family::kAccountList, "account list", {{3, sizeof(AccountV3)}}},
      {"acc_log.fil", Family::kAccountList, "account list", {{4, sizeof(AccountV4), false, true}}},
      {"temp.acc", Family::kRegister, "register", {{3, sizeof(RegisterEntryV3)}}},
      {"register.fil", Family::kRegister, "register", {{4, sizeof(RegisterEntryV4), false, true}}},
      {"codes.fil", Family::kCodes, "code file", {{2, sizeof(CodeRecV2), true}}},
      {"category.fil",
       Family::kCategory,
       "category file",
       {{3, sizeof(CategoryRecV3)}, {4, sizeof(CategoryRecV4), false, true}}},
      {"category.old", Family::kCategory, "category file", {{3, sizeof(CategoryRecV3)}}},
      {"summary.fil",
       Family::kSummary,
       "summary file",
       {{2, sizeof(SummaryRecV2), true},
        {3, sizeof(SummaryRecV3)},
        {4, sizeof(SummaryRecV4), false, true}}},
      {"summary.old", Family::kSummary, "summary file", {{3, sizeof(SummaryRecV3)}}},
      {"temp.sum", Family::kSummary, "summary file", {{3, sizeof(SummaryRecV3)}}},
      {"summary.tot",
       Family::kSummaryTotals,
       "summary totals",
       {{3, sizeof(SummaryRecV3)}, {4, sizeof(SummaryRecV4), false, true}}},
      {"bills.fil",
       Family::kBills,
       "bills file",
       {{2, sizeof(BillRecV2), true}, {3, sizeof(BillRecV3)}, {4, sizeof(BillRecV4), false, true}}},
      {"bill.new", Family::kBills, "bills file", {{3, sizeof(BillRecV3)}}},
      {"tb.ph1",
       Family::kPhoneEntries,
       "phone directory entries",
       {{2, sizeof(PhoneEntryRec), true}, {3, sizeof(PhoneEntryRec)}}},
      {"tb_phon1.fil",
       Family::kPhoneEntries,
       "phone directory entries",
       {{4, sizeof(PhoneEntryRecV4), false, true}}},
      {"tb.ph2",
       Family::kPhoneLines,
       "phone directory lines",
       {{2, sizeof(PhoneLinesRec), true}, {3, sizeof(PhoneLinesRec)}}},
      {"tb_phon2.fil",
       Family::kPhoneLines,
       "phone directory lines",
       {{4, sizeof(PhoneLineRecV4), false, true}}},
      {"tb.rmd",
       Family::kReminders,
       "reminder file",
       {{2, sizeof(ReminderRecV2), true}, {3, sizeof(ReminderRecV3)}}},
      {"temp.rmd", Family::kReminders, "reminder file", {{3, sizeof(ReminderRecV3)}}},
      {"tb_remin.fil",
       Family::kReminders,
       "reminder file",
       {{4, sizeof(ReminderRecV4), false, true}}},
      {"tb.in1", Family::kInventoryGroups, "inventory groups", {{3, sizeof(InventoryGroupRecV3)}}},
      {"tb.in2", Family::kInventoryItems, "inventory items", {{3, sizeof(InventoryItemRecV3)}}},
      {"tb_inven.fil",
       Family::kInventory,
       "inventory",
       {{4, sizeof(InventoryItemRecV4), false, true}}},
  };
  return kKinds;
}

}  // namespace

const Layout* FileKind::ForVersion(int version) const {
  for (const Layout& layout : layouts) {
    if (layout.version == version) return &layout;
  }
  return nullptr;
}

std::optional<FileKind> KindFromName(std::string_view baseName) {
  const std::string name = Lower(baseName);
  if (IsRegisterName(name))
    return FileKind{Family::kRegister,
                    "register",
                    {{2, sizeof(RegisterEntryV2)}, {3, sizeof(RegisterEntryV3)}}};
  if (EndsWith(name, ".idx") && name.size() > 4) {
    return FileKind{Family::kIndex, "index file", {{4, 0, false, true}}};
  }
  for (const NamedKind& kind : Kinds()) {
    if (name == kind.name) return FileKind{kind.family, kind.what, kind.layouts};
  }
  return std::nullopt;
}

std::string KnownNames() {
  return "Control.Fil, TB.CFG, Accounts.Fil, Acc_Log.Fil, Account.NNN, Temp.acc, Register.Fil, "
         "Codes.fil, Category.Fil, Summary.Fil, Summary.Tot, Temp.Sum, Bills.Fil, Bill.New, "
         "TB.PH1, TB.PH2, Tb_Phon1.Fil, Tb_Phon2.Fil, TB.RMD, TEMP.RMD, Tb_Remin.Fil, TB.IN1, "
         "TB.IN2, Tb_Inven.Fil, the .OLD work files and the .Idx index files";
}

}  // namespace tb::dump
