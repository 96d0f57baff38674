// upgrade34's whole run, as its readers of version-3 and version-4 records meet damage: a sample
// installation of one fiscal year, either as tbgen writes it or as an earlier run of upgrade34
// left it when one of its file operations failed (the first input byte picks which: 0 none, else
// the failing operation's place in the run), with one of its files (picked by the second byte,
// and with bit 7 the sample tbgen writes with --faults) replaced by the rest of the input. Every
// run ends in the program's own stop with exit code 0, answered "y" to its question; no other
// exception leaves it.
#include <cstddef>
#include <cstdint>

#include "fuzz/sample_books.h"
#include "fuzz/scratch.h"
#include "platform/result_codes.h"
#include "platform/testing/fault_injection.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/driver.h"

namespace {

constexpr int kStages = 24;
// A whole run on the sample takes about 1,800 file operations; the stages spread the failing
// one over them.
constexpr uint64_t kOperationsPerStage = 75;

int RunUpgrade34On(const tb::fuzz::SampleBooks& books) {
  tb::ResetRun34();
  const int exitCode = tb::fuzz::RunOnSampleBooks(books, "y", [] { tb::RunUpgrade34(); });
  tb::CloseConversionLog();
  tb::ResetRun34();
  return exitCode;
}

// The books as a run left them whose `stage`-th share of file operations ended in a failed write
// (one of the log's own, which ends the run with its code, included).
void StopEarlierRun(const tb::fuzz::SampleBooks& books, int stage) {
  tb::FailFileOperation(stage * kOperationsPerStage, tb::kDiskWriteError);
  (void)RunUpgrade34On(books);
  tb::ClearFileFaults();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const int stage = input.Byte() % (kStages + 1);
  const tb::fuzz::SampleBooks books =
      tb::fuzz::CopySampleBooks(3, input.Rest(), stage, StopEarlierRun);
  if (RunUpgrade34On(books) != 0) tb::fuzz::Broken("a stop with an exit code other than 0");
  return 0;
}
