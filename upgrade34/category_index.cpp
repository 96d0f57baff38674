/*
 * Opens the category file with its index, builds the index when it cannot be opened, and answers
 * lookups by group and item number. The handles and the current key live in the shared
 * CategorySet, the group order and the remembered answers in one static state, so a single
 * category set is open at a time. OpenCategorySet has to come first: keys depend on GroupOrder,
 * which it fills. FindCategory then goes to the index once per key and answers repeats from memory
 * until the set is closed or the order rebuilt.
 */
#include "upgrade34/category_index.h"

#include <string>

#include "platform/files.h"
#include "tui/file_tests.h"
#include "tui/message_area.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/file_replacement.h"
#include "upgrade34/keyed_sets.h"

namespace tb {
namespace {

// One slot for each pair of byte values: the highest, group 255 with item 255, is 255 * 256 + 255
// = 65535.
constexpr int kCategoryKeyCount = 256 * 256;
constexpr int32_t kNotAsked = 0;
constexpr int32_t kNotFound = -1;

KeyedFileSet& Set() { return Sets34().CategorySet; }

// Both lists are cleared together, because the answers are positions in the list of records.
void ForgetLookups() {
  CategoryIndexState& state = CategoryIndex34();
  state.answer.clear();
  state.records.clear();
}

// Headless the message area is not printed: the log line is what tells the user why the run
// stopped.
[[noreturn]] void StopCannotOpen(std::string_view fileName) {
  const std::string text = "Cannot open " + std::string(fileName);
  LogMessage(text, kLogError);
  ShowMessage(text, "");
  EndRun();
}

}  // namespace

CategoryIndexState& CategoryIndex34() {
  static CategoryIndexState state;
  return state;
}

void OpenOrStop(KeyedFileRec& handle, std::string_view fileName, uint16_t recordLength) {
  OpenFile(Keyed34(), handle, fileName, recordLength);
  if (!Keyed34().KeyedOK) StopCannotOpen(fileName);
}

std::string CategoryKey(uint8_t groupNo, uint8_t itemNo) {
  std::string key(2, '\0');
  key[0] = static_cast<char>(CategoryIndex34().GroupOrder[groupNo]);
  key[1] = static_cast<char>(itemNo);
  return key;
}

void OpenCategorySet() {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& set = Set();
  ForgetLookups();
  OpenOrStop(set.FileHandle, kCategoryFileName, set.RecLen);
  OpenIndex(layer, set.IndexHandle, kCategoryIndexFileName, set.KeyLen, false);
  if (!layer.KeyedOK) BuildCategoryIndex();
  RebuildGroupOrder();
}

void BuildCategoryIndex() {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& set = Set();
  const MessageAreaState& messages = MessageArea();
  ShowMessage(messages.NormalEsc + "Creating Index file: " + messages.HighEsc +
                  std::string(kCategoryIndexFileName),
              messages.PleaseWait);
  MakeIndex(layer, set.IndexHandle, kCategoryIndexWorkName, set.KeyLen, false);

  // Two passes are needed: a key starts with the ordinal of its group, and an item may stand in
  // the file ahead of its group record. References start at 1, so eight records give a count of 9.
  CategoryIndexState& state = CategoryIndex34();
  state.GroupOrder.fill(0);
  CategoryRecV4 record;
  const int32_t count = FileRecCount(set.FileHandle);
  for (int32_t ref = 1; ref < count; ++ref) {
    GetRec(layer, set.FileHandle, ref, record);
    if (record.Status == 0 && record.ItemNo == 0) {
      state.GroupOrder[record.GroupNo] = record.GroupOrdinal;
    }
  }
  for (int32_t ref = 1; ref < count; ++ref) {
    GetRec(layer, set.FileHandle, ref, record);
    if (record.Status != 0) continue;
    set.CurKey = CategoryKey(record.GroupNo, record.ItemNo);
    set.CurRef = ref;
    AddKey(layer, set.IndexHandle, set.CurRef, set.CurKey);  // a key already there stays out
  }
  // The index must be fully written and closed before its file is renamed below; it is then opened
  // again under the name it ended up with.
  FlushIndex(layer, set.IndexHandle);
  CloseIndex(layer, set.IndexHandle);

  // A Category.Idx that cannot be opened is replaced. Should it not let itself be (a directory of
  // that name), the built index serves this run under its work name.
  const std::string_view name =
      ReplaceWithWorkFile(kCategoryIndexWorkName, kCategoryIndexFileName, kCategoryIndexFileName)
          ? kCategoryIndexFileName
          : kCategoryIndexWorkName;
  OpenIndex(layer, set.IndexHandle, name, set.KeyLen, false);
  if (!layer.KeyedOK) StopCannotOpen(name);
}

void RebuildGroupOrder() {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& set = Set();
  CategoryIndexState& state = CategoryIndex34();
  state.GroupOrder.fill(0);
  RewindIndex(set.IndexHandle);
  CategoryRecV4 record;
  while (true) {
    NextKey(layer, set.IndexHandle, set.CurRef, set.CurKey);
    if (!layer.KeyedOK) break;
    // A second character other than 0 means an item; only group records carry an ordinal.
    if (set.CurKey.size() < 2 || set.CurKey[1] != '\0') continue;
    GetRec(layer, set.FileHandle, set.CurRef, record);
    state.GroupOrder[record.GroupNo] = record.GroupOrdinal;
  }
  // Answers found under the previous order may belong to other keys now.
  ForgetLookups();
}

bool FindCategory(uint8_t groupNo, uint8_t itemNo, CategoryRecV4& record) {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& set = Set();
  CategoryIndexState& state = CategoryIndex34();
  if (state.answer.empty()) state.answer.assign(kCategoryKeyCount, kNotAsked);
  int32_t& answer = state.answer[groupNo * 256 + itemNo];
  if (answer == kNotAsked) {
    set.CurKey = CategoryKey(groupNo, itemNo);
    FindKey(layer, set.IndexHandle, set.CurRef, set.CurKey);
    // A miss is remembered as well, so a key that is not there is also searched for only once.
    answer = kNotFound;
    if (layer.KeyedOK) {
      GetRec(layer, set.FileHandle, set.CurRef, state.records.emplace_back());
      // The size after the append is the place plus one: the first record read gives 1, which
      // cannot be confused with kNotAsked.
      answer = static_cast<int32_t>(state.records.size());
    }
  }
  // Set for remembered answers too, so that KeyedOK tells the same as after a real search. CurRef
  // and CurKey, however, change only when the index is searched.
  layer.KeyedOK = answer != kNotFound;
  if (layer.KeyedOK) record = state.records[answer - 1];
  return layer.KeyedOK;
}

void CloseCategorySet() {
  KeyedLayer& layer = Keyed34();
  KeyedFileSet& set = Set();
  CloseFile(layer, set.FileHandle);
  CloseIndex(layer, set.IndexHandle);
  ForgetLookups();
}

}  // namespace tb
