#include "tools/tbdump/summary_json.h"

#include <cstdio>
#include <vector>

namespace tb::dump {

namespace {

// Members of one JSON object, written in the order they are added.
class Object {
 public:
  Object& Add(const std::string& name, const std::string& json) {
    members_.push_back(JsonString(name) + ":" + json);
    return *this;
  }
  Object& Text(const std::string& name, const std::string& text) {
    return Add(name, JsonString(text));
  }
  Object& Number(const std::string& name, int64_t value) {
    return Add(name, std::to_string(value));
  }
  Object& Flag(const std::string& name, bool value) { return Add(name, value ? "true" : "false"); }
  std::string Json() const {
    std::string out = "{";
    for (size_t i = 0; i < members_.size(); ++i) out += (i > 0 ? "," : "") + members_[i];
    return out + "}";
  }

 private:
  std::vector<std::string> members_;
};

template <typename T, typename ToJson>
std::string Array(const std::vector<T>& items, ToJson toJson) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + toJson(items[i]);
  return out + "]";
}

std::string Texts(const std::vector<std::string>& texts) {
  return Array(texts, [](const std::string& t) { return JsonString(t); });
}

std::string TallyJson(const Tally& t) {
  return Object()
      .Number("transactions", t.transactions)
      .Number("amountSumCents", t.amountSumCents)
      .Json();
}

std::string AccountJson(const AccountSummary& a) {
  return Object()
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

std::string CategoryJson(const CategorySummary& c) {
  return Object()
      .Number("groupNo", c.groupNo)
      .Number("itemNo", c.itemNo)
      .Text("name", c.name)
      .Number("kind", c.kind)
      .Number("accountNo", c.accountNo)
      .Add("booked", TallyJson(c.booked))
      .Json();
}

std::string UnlistedCategoryJson(const UnlistedCategory& u) {
  return Object()
      .Number("groupNo", u.groupNo)
      .Number("itemNo", u.itemNo)
      .Add("booked", TallyJson(u.booked))
      .Json();
}

std::string BillJson(const BillSummary& b) {
  return Object()
      .Text("description", b.description)
      .Text("dueDate", b.dueDate)
      .Text("payByDate", b.payByDate)
      .Number("amountDueCents", b.amountDueCents)
      .Number("balanceCents", b.balanceCents)
      .Add("codes", "[" + std::to_string(b.codeA) + "," + std::to_string(b.codeB) + "," +
                        std::to_string(b.codeC) + "," + std::to_string(b.codeD) + "]")
      .Json();
}

std::string YearJson(const YearSummary& y) {
  return Object()
      .Text("name", y.name)
      .Number("version", y.version)
      .Add("accounts", Array(y.accounts, AccountJson))
      .Add("unlistedRegisters", Array(y.unlistedRegisters, AccountJson))
      .Add("categories", Array(y.categories, CategoryJson))
      .Add("unlistedCategories", Array(y.unlistedCategories, UnlistedCategoryJson))
      .Add("bills", Array(y.bills, BillJson))
      .Json();
}

std::string ConfigJson(const ConfigSummary& c) {
  return Object()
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

std::string PhoneJson(const PhoneEntrySummary& p) {
  return Object().Text("entry", p.entry).Add("lines", Texts(p.lines)).Json();
}

std::string ReminderJson(const ReminderSummary& r) {
  return Object()
      .Text("firstBlock", r.firstBlock)
      .Text("secondBlock", r.secondBlock)
      .Number("firstSetting", r.firstSetting)
      .Number("secondSetting", r.secondSetting)
      .Text("text", r.text)
      .Json();
}

std::string ItemJson(const InventoryItemSummary& i) {
  return Object()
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
  return Object()
      .Number("groupNo", g.groupNo)
      .Text("name", g.name)
      .Number("setting", g.setting)
      .Add("items", Array(g.items, ItemJson))
      .Json();
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void WriteSummaryJson(const Summary& s, std::ostream& out) {
  out << Object()
             .Text("dataDir", s.dataDir)
             .Add("config", s.config ? ConfigJson(*s.config) : "null")
             .Add("years", Array(s.years, YearJson))
             .Add("phoneEntries", Array(s.phoneEntries, PhoneJson))
             .Add("reminders", Array(s.reminders, ReminderJson))
             .Add("inventory", Array(s.inventory, GroupJson))
             .Add("inventoryWithoutGroup", Array(s.inventoryWithoutGroup, ItemJson))
             .Add("problems", Texts(s.problems))
             .Json()
      << '\n';
}

}  // namespace tb::dump
