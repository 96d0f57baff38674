// upgrade23's whole run, as its readers of version-2 records meet damage: a sample installation
// of one fiscal year (the first input byte picks which file, and with bit 7 the sample tbgen
// writes with --faults), that file replaced by the rest of the input. The keys answer the data
// directory, the year 1989 and "y" to the phone directory and the reminders. Every run ends in a
// return or the program's own stop with exit code 0; no other exception leaves it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/sample_books.h"
#include "fuzz/scratch.h"
#include "upgrade23/driver.h"
#include "upgrade23/run_state.h"

namespace {

// Home and Ctrl+End clear the data-directory field, then the directory, the year and answers.
std::string Keys(const std::string& dataDir) {
  return std::string("\0\x47\0\x75", 4) + dataDir + "\r1989\ryy";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tb::fuzz::SampleBooks books = tb::fuzz::CopySampleBooks(2, tb::fuzz::AsText(data, size));
  tb::ResetRun23();
  if (tb::fuzz::RunOnSampleBooks(books, Keys(books.dataDir), [] { tb::RunUpgrade23({}); }) != 0) {
    tb::fuzz::Broken("a stop with an exit code other than 0");
  }
  tb::ResetRun23();
  return 0;
}
