// Small sample installations for the harnesses that run a whole program: written once per
// process by tbgen's library (one fiscal year, 1989, a few dozen register records), possibly
// taken on by a run of a program, then copied afresh below the scratch directory for each input,
// with one of their files replaced by it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tb::fuzz {

struct SampleBooks {
  std::string tbDir;     // the copy's TB directory (TB.EXE, TB.CFG)
  std::string dataDir;   // its data directory, holding 1989/
  std::string replaced;  // the file the input replaced, relative to the installation
};

// What turns tbgen's sample into the one a harness starts from, `stage` (1 up) saying which: the
// books as an earlier run left them, say. Called once per stage and process, on the sample's own
// directory.
using SamplePreparation = std::function<void(const SampleBooks& books, int stage)>;

// A copy of the sample installation of data version `version` (2 or 3) in the scratch directory,
// one of its files replaced by a fuzzer's input: the input's first byte picks the file by its
// place among the installation's files (bit 7: in the sample tbgen writes with --faults), the rest
// is the file's new content. With a `stage` other than 0 the sample is the one `prepare` makes of
// tbgen's. The scratch directory is emptied first.
SampleBooks CopySampleBooks(int version, std::string_view input, int stage = 0,
                            const SamplePreparation& prepare = {});

// Runs `program` on the test platform as the user would on `books`: started afresh, in the data
// directory, TB.EXE found through TB, `keys` typed. Returns the exit code of the programs' own
// stop, or 0 when `program` returned; any other exception is a finding. The scratch directory is
// the working directory again afterwards.
int RunOnSampleBooks(const SampleBooks& books, std::string_view keys,
                     const std::function<void()>& program);

}  // namespace tb::fuzz
