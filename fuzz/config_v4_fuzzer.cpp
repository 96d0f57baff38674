// upgrade34's conversion of TB.CFG on a file of any content (the whole input): a version-3 file
// (322 bytes) becomes a version-4 one (444 bytes), a version-4 file is left alone, and anything
// else ends the run with the file as it was. A converted file is left alone by a second run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/control_config.h"
#include "fuzz/scratch.h"
#include "platform/program_stop.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tui/library.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/converters.h"

namespace {

std::string ConfigPath() { return tb::fuzz::ScratchDir() + "/TB/TB.CFG"; }

// One conversion of TB.CFG as the driver starts it; false when it ended the run.
bool Convert() {
  tb::StartTestPlatform();
  tb::StartScreenLibrary({.copy = tb::LibraryCopy::kUpgrade34});
  tb::ResetRun34();
  tb::Upgrade34Run& run = tb::Run34();
  run.startDir = tb::fuzz::ScratchDir();
  run.programDir = tb::fuzz::ScratchDir() + "/TB/";
  run.logCreateResult = run.conversionLog.Create(tb::fuzz::ScratchDir() + "/TB.LOG");
  bool converted = true;
  try {
    tb::ConvertConfigV4();
  } catch (const tb::ProgramStop&) {
    converted = false;
  }
  tb::CloseConversionLog();
  return converted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(tb::fuzz::AsText(data, size));
  tb::fuzz::ClearScratch();
  tb::fuzz::WriteScratchFile("TB/TB.CFG", input);
  const bool isVersion3 = size == sizeof(tb::ConfigV3);
  const bool isVersion4 = size == sizeof(tb::ConfigV4);
  if (Convert() != (isVersion3 || isVersion4)) {
    tb::fuzz::Broken("TB.CFG taken or refused against its size");
  }
  const std::string after = tb::ReadFileBytes(ConfigPath());
  if (!isVersion3 && after != input) tb::fuzz::Broken("a TB.CFG not converted was changed");
  if (!isVersion3) return 0;
  if (after.size() != sizeof(tb::ConfigV4))
    tb::fuzz::Broken("the converted TB.CFG is no 444 bytes");
  if (!Convert() || tb::ReadFileBytes(ConfigPath()) != after) {
    tb::fuzz::Broken("a second run changed the converted TB.CFG");
  }
  return 0;
}
