/*
 * Lists, for a data file's name and version, where its counts and string lengths lie, so that
 * damage can be aimed at them. CountFieldsOf puts the name in upper case and picks a table, whose
 * entries take record lengths and offsets mostly from the structs of the data headers. A change to
 * such a struct therefore moves the fields found here. HasConvertedSize stands apart from the
 * tables and compares only a name, a version and a size.
 */
#include "tests/damage_sweep_fields.h"

#include <cctype>

#include "data/accounts.h"
#include "data/bills.h"
#include "data/categories.h"
#include "data/control_config.h"
#include "data/inventory.h"
#include "data/phone.h"
#include "data/reminders.h"

namespace tb::sweep {
namespace {

// The cast to unsigned char matters because toupper is undefined for negative values other than
// EOF, which a plain char above 127 may be.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Describes a field found in record 0 alone. The offset must be that of a member of Rec, because
// sizeof(Rec) becomes the record length by which the file is divided.
template <typename Rec>
CountField Header(std::string name, size_t offset, int width, int capacity = 0) {
  return {std::move(name), sizeof(Rec), offset, width, true, 0, capacity};
}

// Describes a field repeated in the records from firstRecord on. Pass 1 where record 0 is a header
// with another layout, or the offset would hit unrelated header bytes.
template <typename Rec>
CountField Each(std::string name, size_t offset, int width, int capacity = 0,
                uint32_t firstRecord = 0) {
  return {std::move(name), sizeof(Rec), offset, width, false, firstRecord, capacity};
}

// Record 0 of a version-2 Control.Fil is the control block, records 4 on are account entries.
constexpr uint32_t kFirstAccountEntry = 4;

// For a string the offset is that of the whole member, whose first byte is taken as its length.
// FormLength has no capacity and so is treated as a count.
std::vector<CountField> ConfigFields() {
  using C = ConfigV3;
  return {Header<C>("DataPath length", offsetof(C, DataPath), 1, 67),
          Header<C>("PrinterFileName length", offsetof(C, PrinterFileName), 1, 31),
          Header<C>("StartListingCodes length", offsetof(C, StartListingCodes), 1, 31),
          Header<C>("EnvelopeCodes length", offsetof(C, EnvelopeCodes), 1, 31),
          Header<C>("FormLength", offsetof(C, FormLength), 2)};
}

std::vector<CountField> PhoneLinesFields(bool withHeader) {
  std::vector<CountField> fields;
  if (withHeader) {
    using H = PhoneLinesHeaderV2;
    fields.push_back(Header<H>("ReturnLabelCodes length", offsetof(H, ReturnLabelCodes), 1, 31));
    fields.push_back(Header<H>("EnvelopeCodes length", offsetof(H, EnvelopeCodes), 1, 31));
  }
  // Only the first and last lines of a record are listed. The lines lie end to end from the start
  // of the record, so a line's offset is its index times the size of one string. With a header the
  // records begin at 1, otherwise at 0.
  for (size_t line : {size_t{0}, kPhoneLines - 1}) {
    fields.push_back(Each<PhoneLinesRec>("line " + std::to_string(line) + " length",
                                         line * sizeof(CountedString<31>), 1, 31,
                                         withHeader ? 1 : 0));
  }
  return fields;
}

std::vector<CountField> Version2Fields(const std::string& name) {
  if (name == "CONTROL.FIL") {
    using A = AccountEntryV2;
    // The account entries are written out by hand because they lie in records of kControlV2RecLen
    // bytes, while Each would step by the size of the entry struct. The entry in record 5 thus
    // starts at 5 * kControlV2RecLen.
    return {Header<ControlV2>("RecordCount", offsetof(ControlV2, RecordCount), 2),
            Header<ControlV2>("StartListingCodes length", offsetof(ControlV2, StartListingCodes), 1,
                              31),
            {"account EntryCount", kControlV2RecLen, offsetof(A, EntryCount), 2, false,
             kFirstAccountEntry},
            {"account AccountName length", kControlV2RecLen, offsetof(A, AccountName), 1, false,
             kFirstAccountEntry, 20},
            {"account NumberText length", kControlV2RecLen, offsetof(A, NumberText), 1, false,
             kFirstAccountEntry, 16}};
  }
  if (name == "CODES.FIL") {
    // The last argument skips the header record. ItemCount passes a capacity of 0 to reach it,
    // which also marks the field as a count, so its value past the end comes from the number of
    // records.
    return {Header<CodesHeaderV2>("RecordCount", offsetof(CodesHeaderV2, RecordCount), 2),
            Each<CodeRecV2>("Name length", offsetof(CodeRecV2, Name), 1, 20, 1),
            Each<CodeRecV2>("ItemCount", offsetof(CodeRecV2, ItemCount), 1, 0, 1)};
  }
  if (name == "SUMMARY.FIL") {
    return {Header<SummaryHeaderV2>("SummaryCount", offsetof(SummaryHeaderV2, SummaryCount), 2)};
  }
  if (name == "BILLS.FIL") {
    return {Header<BillHeaderV2>("BillRecords", offsetof(BillHeaderV2, BillRecords), 2),
            Each<BillRecV2>("Description length", offsetof(BillRecV2, Description), 1, 20, 1)};
  }
  if (name == "TB.PH1") {
    return {Header<PhoneHeaderV2>("PhoneEntries", offsetof(PhoneHeaderV2, PhoneEntries), 2)};
  }
  if (name == "TB.PH2") return PhoneLinesFields(true);
  if (name == "TB.RMD") {
    return {
        Each<ReminderRecV2>("ReminderText length", offsetof(ReminderRecV2, ReminderText), 1, 55)};
  }
  // Searching backwards from position 0 tests for a prefix, so ACCOUNT.001 matches whatever its
  // extension, but a name with ACCOUNT. further in does not.
  if (name.rfind("ACCOUNT.", 0) == 0) {
    return {
        Each<RegisterEntryV2>("Description length", offsetof(RegisterEntryV2, Description), 1, 35)};
  }
  // An empty list makes SetField fail, and PlanDamage then flips bytes instead.
  return {};
}

// No field here is a header field, and records count from 0 throughout. CONTROL.FIL is not listed,
// so in this version it has no fields to set.
std::vector<CountField> Version3Fields(const std::string& name) {
  if (name == "ACCOUNTS.FIL") {
    using A = AccountV3;
    return {Each<A>("EntryCount", offsetof(A, EntryCount), 2),
            Each<A>("AccountName length", offsetof(A, AccountName), 1, 20),
            Each<A>("NumberText length", offsetof(A, NumberText), 1, 16)};
  }
  if (name == "CATEGORY.FIL") {
    using C = CategoryRecV3;
    return {Each<C>("Name length", offsetof(C, Name), 1, 20),
            Each<C>("ItemCount", offsetof(C, ItemCount), 1),
            Each<C>("UseCount", offsetof(C, UseCount), 2)};
  }
  if (name == "BILLS.FIL") {
    return {Each<BillRecV3>("Description length", offsetof(BillRecV3, Description), 1, 20)};
  }
  if (name == "TB.PH2") return PhoneLinesFields(false);
  if (name == "TB.IN1") {
    using G = InventoryGroupRecV3;
    return {Each<G>("GroupName length", offsetof(G, GroupName), 1, 31)};
  }
  if (name == "TB.IN2") {
    using I = InventoryItemRecV3;
    return {Each<I>("TextA length", offsetof(I, TextA), 1, 31),
            Each<I>("TextD length", offsetof(I, TextD), 1, 15),
            Each<I>("Note length", offsetof(I, Note), 1, 35)};
  }
  if (name == "TB.RMD") {
    return {
        Each<ReminderRecV3>("ReminderText length", offsetof(ReminderRecV3, ReminderText), 1, 51)};
  }
  if (name.rfind("ACCOUNT.", 0) == 0) {
    return {
        Each<RegisterEntryV3>("Description length", offsetof(RegisterEntryV3, Description), 1, 35)};
  }
  return {};
}

}  // namespace

// TB.CFG is tested before the version, so both versions share one table for it. A version other
// than 2 is handled as 3.
std::vector<CountField> CountFieldsOf(int version, const std::string& fileName) {
  const std::string name = Upper(fileName);
  if (name == "TB.CFG") return ConfigFields();
  return version == 2 ? Version2Fields(name) : Version3Fields(name);
}

// The size must match exactly, and it is that of the next version's struct: ControlV3 for version
// 2, ControlV4 otherwise. TB.CFG can match only in version 3, and other names give false.
bool HasConvertedSize(int version, const std::string& fileName, size_t size) {
  const std::string name = Upper(fileName);
  if (name == "CONTROL.FIL") return size == (version == 2 ? sizeof(ControlV3) : sizeof(ControlV4));
  return name == "TB.CFG" && version == 3 && size == sizeof(ConfigV4);
}

}  // namespace tb::sweep
