// Small sample installations for the harnesses that run a whole program: written once per
// process by tbgen's library (one fiscal year, 1989, a few dozen register records), then copied
// afresh below the scratch directory for each input, with one of their files replaced by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb::fuzz {

struct SampleBooks {
  std::string tbDir;     // the copy's TB directory (TB.EXE, TB.CFG)
  std::string dataDir;   // its data directory, holding 1989/
  std::string replaced;  // the file the input replaced, relative to the installation
};

// A copy of the sample installation of data version `version` (2 or 3; `withFaults` the one
// tbgen writes with --faults) in the scratch directory, the file `fileChoice` picks among its
// files replaced by `bytes`. The scratch directory is emptied first.
SampleBooks CopySampleBooks(int version, bool withFaults, uint8_t fileChoice,
                            std::string_view bytes);

}  // namespace tb::fuzz
