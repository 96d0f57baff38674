// upgrade34's whole run, as its readers of version-3 records meet damage: a sample installation
// of one fiscal year (the first input byte picks which file, and with bit 7 the sample tbgen
// writes with --faults), that file replaced by the rest of the input. Every run ends in the
// program's own stop with exit code 0, answered "y" to its question; no other exception leaves
// it.
#include <cstddef>
#include <cstdint>

#include "fuzz/sample_books.h"
#include "fuzz/scratch.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tb::fuzz::SampleBooks books = tb::fuzz::CopySampleBooks(3, tb::fuzz::AsText(data, size));
  tb::ResetRun34();
  tb::fuzz::RunOnSampleBooks(books, "y", [] { tb::RunUpgrade34(); });
  tb::CloseConversionLog();
  tb::ResetRun34();
  return 0;
}
