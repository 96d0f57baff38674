/*
 * Maps a file's name to its kind and to the layouts that kind can have, the ground on which the
 * version detection works. KindFromName tries the two name patterns first, numbered registers and
 * index files, and then looks for the whole name in the table of Kinds(). Record lengths are taken
 * from the sizes of the record structs, so a change to a struct also changes which files are
 * recognised.
 */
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
  // The cast matters for names with bytes above 127: tolower is undefined for the negative values
  // that a signed char would give.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  // The length test guards the subtraction, which would wrap for a short text and make substr
  // throw.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "account." followed by three digits.
bool IsRegisterName(std::string_view name) {
  // Eleven is the 8 characters of "account." and three digits. "account.001" passes, "account.1"
  // fails on its length and "account.old" on its digits.
  if (name.size() != 11 || name.substr(0, 8) != "account.") return false;
  for (char c : name.substr(8)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A version's layout of `Rec` records: plain, after a version-2 header record, or in a keyed file.
template <typename Rec>
Layout Plain(int version) {
  // The members not given stay at their defaults. The struct's size has to equal the record's
  // length in the file, since detection by size divides by it.
  return {version, sizeof(Rec)};
}
template <typename Rec>
Layout Headed(int version) {
  // Record 0 is then the header, of the same length as the records after it.
  return {version, sizeof(Rec), true};
}
template <typename Rec>
Layout Keyed() {
  // The version is fixed because the keyed files of this table are all version 4.
  return {4, sizeof(Rec), false, true};
}

struct NamedKind {
  const char* name;  // lower case
  Family family;
  const char* what;
  // Order counts where several layouts match: detection takes the first that passes the
  // keyed-header or the record-count test.
  std::vector<Layout> layouts;
};

const std::vector<NamedKind>& Kinds() {
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid. A name that lists one layout settles the version by itself; one such as "category.fil",
  // used by versions 3 and 4, leaves it to the file's contents, size or directory.
  static const std::vector<NamedKind> kKinds = {
      {"control.fil",
       Family::kControl,
       "control file",
       {{2, kControlV2RecLen}, Plain<ControlV3>(3), Plain<ControlV4>(4)}},
      {"tb.cfg", Family::kConfig, "configuration", {Plain<ConfigV3>(3), Plain<ConfigV4>(4)}},
      {"accounts.fil", Family::kAccountList, "account list", {Plain<AccountV3>(3)}},
      {"accounts.old", Family::kAccountList, "account list", {Plain<AccountV3>(3)}},
      {"acc_log.fil", Family::kAccountList, "account list", {Keyed<AccountV4>()}},
      {"temp.acc", Family::kRegister, "register", {Plain<RegisterEntryV3>(3)}},
      {"register.fil", Family::kRegister, "register", {Keyed<RegisterEntryV4>()}},
      {"codes.fil", Family::kCodes, "code file", {Headed<CodeRecV2>(2)}},
      {"category.fil",
       Family::kCategory,
       "category file",
       {Plain<CategoryRecV3>(3), Keyed<CategoryRecV4>()}},
      {"category.old", Family::kCategory, "category file", {Plain<CategoryRecV3>(3)}},
      {"summary.fil",
       Family::kSummary,
       "summary file",
       {Headed<SummaryRecV2>(2), Plain<SummaryRecV3>(3), Keyed<SummaryRecV4>()}},
      {"summary.old", Family::kSummary, "summary file", {Plain<SummaryRecV3>(3)}},
      {"temp.sum", Family::kSummary, "summary file", {Plain<SummaryRecV3>(3)}},
      {"summary.tot",
       Family::kSummaryTotals,
       "summary totals",
       {Plain<SummaryRecV3>(3), Keyed<SummaryRecV4>()}},
      {"bills.fil",
       Family::kBills,
       "bills file",
       {Headed<BillRecV2>(2), Plain<BillRecV3>(3), Keyed<BillRecV4>()}},
      {"bill.new", Family::kBills, "bills file", {Plain<BillRecV3>(3)}},
      {"tb.ph1",
       Family::kPhoneEntries,
       "phone directory entries",
       {Headed<PhoneEntryRec>(2), Plain<PhoneEntryRec>(3)}},
      {"tb_phon1.fil",
       Family::kPhoneEntries,
       "phone directory entries",
       {Keyed<PhoneEntryRecV4>()}},
      {"tb.ph2",
       Family::kPhoneLines,
       "phone directory lines",
       {Headed<PhoneLinesRec>(2), Plain<PhoneLinesRec>(3)}},
      {"tb_phon2.fil", Family::kPhoneLines, "phone directory lines", {Keyed<PhoneLineRecV4>()}},
      {"tb.rmd",
       Family::kReminders,
       "reminder file",
       {Headed<ReminderRecV2>(2), Plain<ReminderRecV3>(3)}},
      {"temp.rmd", Family::kReminders, "reminder file", {Plain<ReminderRecV3>(3)}},
      {"tb_remin.fil", Family::kReminders, "reminder file", {Keyed<ReminderRecV4>()}},
      {"tb.in1", Family::kInventoryGroups, "inventory groups", {Plain<InventoryGroupRecV3>(3)}},
      {"tb.in2", Family::kInventoryItems, "inventory items", {Plain<InventoryItemRecV3>(3)}},
      {"tb_inven.fil", Family::kInventory, "inventory", {Keyed<InventoryItemRecV4>()}},
  };
  return kKinds;
}

}  // namespace

const Layout* FileKind::ForVersion(int version) const {
  for (const Layout& layout : layouts) {
    // The pointer is into this object's own layouts and is lost with it.
    if (layout.version == version) return &layout;
  }
  return nullptr;
}

std::optional<FileKind> KindFromName(std::string_view baseName) {
  // Expects the name without its directory: the table is compared with whole names, so
  // "books/tb.cfg" would not be found there.
  const std::string name = Lower(baseName);
  // Numbered registers are matched by pattern, as the table would need an entry for each number.
  // Versions 2 and 3 share these names.
  if (IsRegisterName(name))
    return FileKind{
        Family::kRegister, "register", {Plain<RegisterEntryV2>(2), Plain<RegisterEntryV3>(3)}};
  // The length test turns away a file called just ".idx".
  if (EndsWith(name, ".idx") && name.size() > 4) {
    // Length 0 stands for not known from the name: DetectLayoutOf replaces it with the page length
    // in the file's header.
    return FileKind{Family::kIndex, "index file", {{4, 0, false, true}}};
  }
  for (const NamedKind& kind : Kinds()) {
    // The layouts are copied, so the caller's FileKind does not depend on the table.
    if (name == kind.name) return FileKind{kind.family, kind.what, kind.layouts};
  }
  return std::nullopt;
}

std::string KnownNames() {
  // Written out by hand and not drawn from Kinds(), so a name added there has to be added here as
  // well.
  return "Control.Fil, TB.CFG, Accounts.Fil, Acc_Log.Fil, Account.NNN, Temp.acc, Register.Fil, "
         "Codes.fil, Category.Fil, Summary.Fil, Summary.Tot, Temp.Sum, Bills.Fil, Bill.New, "
         "TB.PH1, TB.PH2, Tb_Phon1.Fil, Tb_Phon2.Fil, TB.RMD, TEMP.RMD, Tb_Remin.Fil, TB.IN1, "
         "TB.IN2, Tb_Inven.Fil, the .OLD work files and the .Idx index files";
}

}  // namespace tb::dump
