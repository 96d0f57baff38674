/*
 * Turns the summary into a single line of JSON, built from the inside out: each helper returns the
 * finished JSON of one struct, and its caller places that in the enclosing object with Add or
 * gathers it with JsonArray. Text is for strings that still need quotes and escapes, Number and
 * Flag are for plain values, and Add is for what is JSON already. Members appear in the order of
 * the calls, so reordering the calls changes the output. The whole text is built in memory before
 * it is written.
 */
#include "tools/tbdump/summary_json.h"

#include <vector>

#include "tools/tbdump/json_writer.h"

namespace tb::dump {

namespace {

// JsonArray takes what its function returns as finished JSON, so each string has to be quoted and
// escaped by JsonString first.
std::string Texts(const std::vector<std::string>& texts) {
  return JsonArray(texts, [](const std::string& t) { return JsonString(t); });
}

// The sum stays in whole cents, so a script reads -1750 for -17.50 and meets no decimal fractions.
std::string TallyJson(const Tally& t) {
  return JsonObject()
      .Number("transactions", t.transactions)
      .Number("amountSumCents", t.amountSumCents)
      .Json();
}

// Serves listed accounts and unlisted registers alike, so both arrays of a year have members of
// the same shape. A missing last balance becomes null, which keeps it apart from a balance of 0.
std::string AccountJson(const AccountSummary& a) {
  return JsonObject()
      .Number("number", a.number)
      .Text("name", a.name)
      .Text("numberText", a.numberText)
      .Text("type", a.type)
      .Number("listedBalanceCents", a.listedBalanceCents)
      .Number("transactions", a.transactions)
      .Number("amountSumCents", a.amountSumCents)
      .Add("lastBalanceCents", a.lastBalanceCents ? std::to_string(*a.lastBalanceCents) : "null")
      .Number("bookedFromOtherSide", a.bookedFromOtherSide)
      .Json();
}

// Groups and items go into one flat array in this same form; a row whose itemNo is 0 is the group
// itself.
std::string CategoryJson(const CategorySummary& c) {
  return JsonObject()
      .Number("groupNo", c.groupNo)
      .Number("itemNo", c.itemNo)
      .Text("name", c.name)
      .Number("kind", c.kind)
      .Number("accountNo", c.accountNo)
      .Add("booked", TallyJson(c.booked))
      .Json();
}

// Such a booking has no row in the category list, so there are only its two numbers and its tally
// to give.
std::string UnlistedCategoryJson(const UnlistedCategory& u) {
  return JsonObject()
      .Number("groupNo", u.groupNo)
      .Number("itemNo", u.itemNo)
      .Add("booked", TallyJson(u.booked))
      .Json();
}

// The four codes become one array in the order A to D, so that 1, 0, 2, 0 gives [1,0,2,0]. It is
// put together by hand and therefore goes in through Add; Text would turn it into a string.
std::string BillJson(const BillSummary& b) {
  return JsonObject()
      .Text("description", b.description)
      .Text("dueDate", b.dueDate)
      .Text("payByDate", b.payByDate)
      .Number("amountDueCents", b.amountDueCents)
      .Number("balanceCents", b.balanceCents)
      .Add("codes", "[" + std::to_string(b.codeA) + "," + std::to_string(b.codeB) + "," +
                        std::to_string(b.codeC) + "," + std::to_string(b.codeD) + "]")
      .Json();
}

std::string PrinterJson(const PrinterSettingsSummary& p) {
  return JsonObject()
      .Number("printerPort", p.printerPort)
      .Text("startListingCodes", p.startListingCodes)
      .Flag("pauseBetweenPages", p.pauseBetweenPages)
      .Flag("supportFormfeed", p.supportFormfeed)
      .Json();
}

std::string PhoneSettingsJson(const PhoneSettingsSummary& p) {
  return JsonObject()
      .Number("printMode", p.printMode)
      .Number("printFormat", p.printFormat)
      .Number("envelopeLeftMargin", p.envelopeLeftMargin)
      .Number("envelopeTopMargin", p.envelopeTopMargin)
      .Text("returnLabelCodes", p.returnLabelCodes)
      .Text("mailingLabelCodes", p.mailingLabelCodes)
      .Text("envelopeCodes", p.envelopeCodes)
      .Json();
}

// A year whose control file fits no version is written too, with version 0, empty arrays and a
// null printer, because ReadYear stops before filling them.
std::string YearJson(const YearSummary& y) {
  return JsonObject()
      .Text("name", y.name)
      .Number("version", y.version)
      .Add("accounts", JsonArray(y.accounts, AccountJson))
      .Add("unlistedRegisters", JsonArray(y.unlistedRegisters, AccountJson))
      .Add("categories", JsonArray(y.categories, CategoryJson))
      .Add("unlistedCategories", JsonArray(y.unlistedCategories, UnlistedCategoryJson))
      .Add("bills", JsonArray(y.bills, BillJson))
      .Add("printer", y.printer ? PrinterJson(*y.printer) : "null")
      .Json();
}

// The codes went through Display when the file was read; Text adds only the escaping that JSON
// itself needs.
std::string ConfigJson(const ConfigSummary& c) {
  return JsonObject()
      .Text("path", c.path)
      .Number("version", c.version)
      .Text("dataPath", c.dataPath)
      .Text("printerFileName", c.printerFileName)
      .Text("startListingCodes", c.startListingCodes)
      .Text("resetCodes", c.resetCodes)
      .Text("returnLabelCodes", c.returnLabelCodes)
      .Text("mailingLabelCodes", c.mailingLabelCodes)
      .Text("envelopeCodes", c.envelopeCodes)
      .Flag("pauseBetweenPages", c.pauseBetweenPages)
      .Flag("supportFormfeed", c.supportFormfeed)
      .Number("phonePrintMode", c.phonePrintMode)
      .Number("phonePrintFormat", c.phonePrintFormat)
      .Number("envelopeLeftMargin", c.envelopeLeftMargin)
      .Number("formLength", c.formLength)
      .Number("envelopeTopMargin", c.envelopeTopMargin)
      .Json();
}

// The entry member is the hex text of the record's raw bytes, not a readable name.
std::string PhoneJson(const PhoneEntrySummary& p) {
  return JsonObject().Text("entry", p.entry).Add("lines", Texts(p.lines)).Json();
}

std::string ReminderJson(const ReminderSummary& r) {
  return JsonObject()
      .Text("firstBlock", r.firstBlock)
      .Text("secondBlock", r.secondBlock)
      .Number("firstSetting", r.firstSetting)
      .Number("secondSetting", r.secondSetting)
      .Text("text", r.text)
      .Json();
}

// The group number is repeated in each item, although GroupJson nests its items, because the same
// form serves the items without a group, where nothing else tells it.
std::string ItemJson(const InventoryItemSummary& i) {
  return JsonObject()
      .Number("groupNo", i.groupNo)
      .Number("itemNo", i.itemNo)
      .Text("textA", i.textA)
      .Text("textB", i.textB)
      .Text("textC", i.textC)
      .Text("textD", i.textD)
      .Text("note", i.note)
      .Text("block", i.block)
      .Number("valueACents", i.valueACents)
      .Number("valueBCents", i.valueBCents)
      .Number("valueCCents", i.valueCCents)
      .Number("word", i.word)
      .Json();
}

std::string GroupJson(const InventoryGroupSummary& g) {
  return JsonObject()
      .Number("groupNo", g.groupNo)
      .Text("name", g.name)
      .Number("setting", g.setting)
      .Add("items", JsonArray(g.items, ItemJson))
      .Json();
}

}  // namespace

// The optional parts are tested before they are dereferenced and become null when absent, so the
// object has the same members for each summary.
void WriteSummaryJson(const Summary& s, std::ostream& out) {
  out << JsonObject()
             .Text("dataDir", s.dataDir)
             .Add("config", s.config ? ConfigJson(*s.config) : "null")
             .Add("years", JsonArray(s.years, YearJson))
             .Add("phoneEntries", JsonArray(s.phoneEntries, PhoneJson))
             .Add("phoneSettings", s.phoneSettings ? PhoneSettingsJson(*s.phoneSettings) : "null")
             .Add("reminders", JsonArray(s.reminders, ReminderJson))
             .Add("inventory", JsonArray(s.inventory, GroupJson))
             .Add("inventoryWithoutGroup", JsonArray(s.inventoryWithoutGroup, ItemJson))
             .Add("problems", Texts(s.problems))
             .Json()
      << '\n';
}

}  // namespace tb::dump
