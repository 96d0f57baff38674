// upgrade23's loader of the version-3 TB.CFG on a file of any content (the whole input). A file
// it cannot take stops the program; one it takes it hands to the screen library and writes back
// as 322 bytes that load and write back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/scratch.h"
#include "platform/program_stop.h"
#include "platform/testing/temp_dir.h"
#include "upgrade23/config_v3.h"
#include "upgrade23/driver_test_support.h"

namespace {

// Loads TB.CFG over the defaults and writes it back; its bytes then, or nothing when it stopped.
bool LoadAndWriteBack(std::string& written) {
  tb::StartUpgrade23ForTest();
  tb::Run23().programDir = tb::fuzz::ScratchDir() + "/TB/";
  try {
    tb::ConfigV3Defaults();
    tb::ReadConfigV3();
    tb::WriteConfigV3();
  } catch (const tb::ProgramStop&) {
    return false;
  }
  written = tb::ReadFileBytes(tb::ConfigV3Path());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::ClearScratch();
  tb::fuzz::WriteScratchFile("TB/TB.CFG", tb::fuzz::AsText(data, size));
  std::string first;
  if (!LoadAndWriteBack(first)) return 0;
  if (first.size() != tb::kConfigV3Bytes) tb::fuzz::Broken("TB.CFG written back is not 322 bytes");
  std::string second;
  if (!LoadAndWriteBack(second)) tb::fuzz::Broken("the TB.CFG written back cannot be loaded");
  if (second != first) tb::fuzz::Broken("TB.CFG changes each time it is loaded and written");
  return 0;
}
