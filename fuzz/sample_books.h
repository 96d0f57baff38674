// Small sample installations for the harnesses that run a whole program: written once per
// process by tbgen's library (one fiscal year, 1989, a few dozen register records), then copied
// afresh below the scratch directory for each input, with one of their files replaced by it.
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

// A copy of the sample installation of data version `version` (2 or 3) in the scratch directory,
// one of its files replaced by a fuzzer's input: the input's first byte picks the file by its
// place among the installation's files (bit 7: in the sample tbgen writes with --faults), the rest
// is the file's new content. The scratch directory is emptied first.
SampleBooks CopySampleBooks(int version, std::string_view input);

// Runs `program` on the test platform as the user would on `books`: started afresh, in the data
// directory, TB.EXE found through TB, `keys` typed. It must return or end in the programs' own
// stop with exit code 0; anything else is a finding. The scratch directory is the working
// directory again afterwards.
void RunOnSampleBooks(const SampleBooks& books, std::string_view keys,
                      const std::function<void()>& program);

}  // namespace tb::fuzz
