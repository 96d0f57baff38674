// upgrade34's whole run, as its readers of version-3 records meet damage: a sample installation
// of one fiscal year (the first input byte picks which file, and with bit 7 the sample tbgen
// writes with --faults), that file replaced by the rest of the input. Every run ends in the
// program's own stop with exit code 0, answered "y" to its question; no other exception leaves
// it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>

#include "fuzz/sample_books.h"
#include "fuzz/scratch.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const uint8_t choice = input.Byte();
  const tb::fuzz::SampleBooks books =
      tb::fuzz::CopySampleBooks(3, choice & 0x80, choice & 0x7F, input.Rest());
  tb::StartTestPlatform();
  tb::ResetRun34();
  setenv("TB", books.tbDir.c_str(), 1);
  if (tb::SetCurrentDirectory(books.dataDir) != 0) tb::fuzz::Broken("no data directory");
  tb::PushKeys("y");
  try {
    tb::RunUpgrade34();
  } catch (const tb::ProgramStop& stop) {
    if (stop.exitCode != 0) tb::fuzz::Broken("a stop with an exit code other than 0");
  } catch (const std::exception& e) {
    tb::fuzz::Broken(e.what());
  }
  tb::CloseConversionLog();
  tb::ResetRun34();
  (void)tb::SetCurrentDirectory(tb::fuzz::ScratchDir());
  return 0;
}
