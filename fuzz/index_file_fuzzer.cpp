// An index file of any content, opened and used as upgrade34 uses the category index: a scan in
// key order, key searches and additions, then closed, opened again and scanned. The first input
// byte gives the key length it is opened with (bit 6 clear: the one its page size stands for,
// else the low bits) and whether keys may repeat (bit 7); the second how many keys the searches and
// additions use, each a length byte and its characters; the rest is the file. Damage the layer can
// see is a fatal error of the layer (a ProgramStop); no scan runs longer than the file has items.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/keyed_layer_console.h"
#include "fuzz/scratch.h"
#include "isam/index_file.h"
#include "platform/program_stop.h"

namespace {

constexpr char kName[] = "Test.Idx";
constexpr int kMostKeys = 8;

struct Script {
  int keyLen = 0;
  bool duplicates = false;
  std::vector<std::string> keys;
};

Script ReadScript(tb::fuzz::InputBytes& input) {
  Script script;
  const uint8_t choice = input.Byte();
  script.duplicates = choice & 0x80;
  script.keyLen = choice & 0x40 ? (choice & 0x3F) % (tb::MaxKeyLen + 1) : 0;
  const int keys = input.Byte() % kMostKeys;
  for (int i = 0; i < keys; ++i) {
    std::string key(input.Byte() % (tb::MaxKeyLen + 1), ' ');
    for (char& c : key) c = static_cast<char>(input.Byte());
    script.keys.push_back(key);
  }
  return script;
}

int StatedKeyLen(std::string_view file) {
  if (file.size() < sizeof(tb::HeaderRec)) return 1;
  uint16_t recLen;
  std::memcpy(&recLen, file.data() + offsetof(tb::HeaderRec, RecLen), sizeof recLen);
  const int keyLen = tb::IndexKeyLen(recLen);
  return keyLen == 0 ? 1 : keyLen;
}

// Every key in order; a finding when the scan goes on past the items the file can hold.
void ScanAll(tb::KeyedLayer& layer, tb::KeyIndexRec& index) {
  const int64_t mostItems = int64_t{tb::FileRecCount(index.Pages)} * tb::PageItems;
  tb::RewindIndex(index);
  for (int64_t items = 0;; ++items) {
    int32_t dataRef = 0;
    std::string key;
    tb::NextKey(layer, index, dataRef, key);
    if (!layer.KeyedOK) return;
    if (items >= mostItems) tb::fuzz::Broken("a scan of the index never ends");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  Script script = ReadScript(input);
  tb::fuzz::ClearScratch();
  tb::fuzz::WriteScratchFile(kName, input.Rest());
  if (script.keyLen == 0) script.keyLen = StatedKeyLen(input.Rest());

  tb::KeyedLayer layer;
  tb::fuzz::SilenceErrorBox(layer);
  try {
    tb::KeyIndexRec index;
    tb::OpenIndex(layer, index, kName, script.keyLen, script.duplicates);
    if (!layer.KeyedOK) return 0;
    ScanAll(layer, index);
    int32_t dataRef = 1;
    for (std::string key : script.keys) {
      tb::FindKey(layer, index, dataRef, key);
      tb::AddKey(layer, index, ++dataRef, key);
    }
    ScanAll(layer, index);
    tb::CloseIndex(layer, index);
    tb::KeyIndexRec again;
    tb::OpenIndex(layer, again, kName, script.keyLen, script.duplicates);
    if (!layer.KeyedOK) tb::fuzz::Broken("the index the layer closed cannot be opened");
    ScanAll(layer, again);
    tb::CloseIndex(layer, again);
  } catch (const tb::ProgramStop&) {
    return 0;
  }
  return 0;
}
