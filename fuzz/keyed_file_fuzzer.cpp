// A keyed data file of any content, opened, scanned and added to as upgrade34 does. The first
// input byte gives the record length the file is opened with (odd: the one its header states);
// the rest is the file. Damage the layer can see is a fatal error of the layer (a ProgramStop);
// what it accepts it reads and extends, taking the free records first, and the file it closes
// opens again without complaint.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz/keyed_layer_console.h"
#include "fuzz/scratch.h"
#include "isam/keyed_file.h"
#include "platform/program_stop.h"

namespace {

constexpr char kName[] = "Data.Fil";

int RecordLengthFor(uint8_t choice, std::string_view file) {
  if (choice & 1 && file.size() >= sizeof(tb::HeaderRec)) {
    uint16_t stated;
    std::memcpy(&stated, file.data() + offsetof(tb::HeaderRec, RecLen), sizeof stated);
    return stated;
  }
  return tb::MinDataRecSize + choice % (tb::MaxDataRecSize - tb::MinDataRecSize + 1);
}

// Reads every record, then adds as many as the free chain holds and one more; true when the
// layer accepted the file.
bool ScanAndExtend(int recLen) {
  tb::KeyedLayer layer;
  tb::fuzz::SilenceErrorBox(layer);
  tb::KeyedFileRec file;
  try {
    tb::OpenFile(layer, file, kName, recLen);
    if (!layer.KeyedOK) return false;
    std::vector<std::byte> record(static_cast<size_t>(recLen));
    for (int32_t n = 1; n < tb::FileRecCount(file); ++n) tb::GetRec(layer, file, n, record);
    const int32_t freeRecords = file.FreeCount;
    std::fill(record.begin(), record.end(), std::byte{0});
    for (int32_t i = 0; i <= freeRecords; ++i) {
      int32_t recNo = 0;
      tb::AddRec(layer, file, recNo, record);
    }
    if (file.FreeCount != 0 || file.FreeHead != tb::kNoFreeRecord) {
      tb::fuzz::Broken("additions left records on the free chain");
    }
    tb::CloseFile(layer, file);
  } catch (const tb::ProgramStop&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const uint8_t choice = input.Byte();
  tb::fuzz::ClearScratch();
  tb::fuzz::WriteScratchFile(kName, input.Rest());
  const int recLen = RecordLengthFor(choice, input.Rest());
  if (!ScanAndExtend(recLen)) return 0;

  tb::KeyedLayer layer;
  tb::fuzz::SilenceErrorBox(layer);
  tb::KeyedFileRec file;
  try {
    tb::OpenFile(layer, file, kName, recLen);
    if (!layer.KeyedOK) tb::fuzz::Broken("the file the layer closed cannot be opened");
    tb::CloseFile(layer, file);
  } catch (const tb::ProgramStop&) {
    tb::fuzz::Broken("the file the layer closed is damaged");
  }
  return 0;
}
