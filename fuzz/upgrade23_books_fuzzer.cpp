// upgrade23's whole run, as its readers of version-2 records meet damage: a sample installation
// of one fiscal year (the first input byte picks which file, and with bit 7 the sample tbgen
// writes with --faults), that file replaced by the rest of the input. The keys answer the data
// directory, the year 1989 and "y" to the phone directory and the reminders. Every run ends in a
// return or the program's own stop with exit code 0; no other exception leaves it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/sample_books.h"
#include "fuzz/scratch.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "upgrade23/driver.h"
#include "upgrade23/run_state.h"

namespace {

// Home and Ctrl+End clear the data-directory field, then the directory, the year and answers.
std::string Keys(const std::string& dataDir) {
  return std::string("\0\x47\0\x75", 4) + dataDir + "\r1989\ryy";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const uint8_t choice = input.Byte();
  const tb::fuzz::SampleBooks books =
      tb::fuzz::CopySampleBooks(2, choice & 0x80, choice & 0x7F, input.Rest());
  tb::StartTestPlatform();
  tb::ResetRun23();
  setenv("TB", books.tbDir.c_str(), 1);
  if (tb::SetCurrentDirectory(books.dataDir) != 0) tb::fuzz::Broken("no data directory");
  tb::PushKeys(Keys(books.dataDir));
  try {
    tb::RunUpgrade23({});
  } catch (const tb::ProgramStop& stop) {
    if (stop.exitCode != 0) tb::fuzz::Broken("a stop with an exit code other than 0");
  } catch (const std::exception& e) {
    tb::fuzz::Broken(e.what());
  }
  tb::ResetRun23();
  (void)tb::SetCurrentDirectory(tb::fuzz::ScratchDir());
  return 0;
}
