#include "upgrade34/keyed_sets.h"

#include <memory>
#include <string>

#include "upgrade34/conversion_log.h"

namespace tb {
namespace {

void Preset(KeyedFileSet& set, uint16_t recLen, uint16_t keyLen) {
  set.RecLen = recLen;
  set.KeyLen = keyLen;
}

// The layer is made before the first set and so outlives them all: an index handle that goes
// away open takes its pages out of the layer's page stack.
std::unique_ptr<KeyedSets34>& SetsHolder() {
  Keyed34();
  static std::unique_ptr<KeyedSets34> sets = std::make_unique<KeyedSets34>();
  return sets;
}

// A fatal error of the layer ends the run: the log says so too, in the words of KEYFILE.ERR.
void LogFatalError(std::string_view statusLine, std::string_view fileName) {
  std::string text = "Error " + std::string(statusLine);
  if (!fileName.empty()) text += " on file <" + std::string(fileName) + ">";
  LogMessage(text, kLogError);
}

}  // namespace

KeyedLayer& Keyed34() {
  static KeyedLayer layer = [] {
    KeyedLayer made;
    made.OnFatalError = LogFatalError;
    return made;
  }();
  return layer;
}

KeyedSets34& Sets34() { return *SetsHolder(); }

void PresetKeyedSets() {
  std::unique_ptr<KeyedSets34>& holder = SetsHolder();
  holder.reset();
  holder = std::make_unique<KeyedSets34>();
  KeyedSets34& sets = *holder;
  Preset(sets.RegisterSet, kRegisterRecLen, kRegisterKeyLen);
  Preset(sets.CategorySet, kCategoryRecLen, kCategoryKeyLen);
  Preset(sets.BillsSet, kBillsRecLen, kBillsKeyLen);
  Preset(sets.PhoneSet, kPhoneRecLen, kPhoneKeyLen);
  Preset(sets.ReminderSet, kReminderRecLen, kReminderKeyLen);
  Preset(sets.InventorySet, kInventoryRecLen, kInventoryKeyLen);
}

}  // namespace tb
