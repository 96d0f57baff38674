// What the staged TB.CFG must say that the programs, run on the staging copy, cannot know.
#pragma once

#include <string>

namespace tb::upgrade {

// The data directory the conversions wrote into TB.CFG is the staged one: it becomes
// `finalData`, spelt as the program spelt it (upgrade23 upper-cases what it is given), as a run
// in the data directory itself would have left it. Empty on success, else a message.
std::string PointConfigAt(const std::string& installDir, const std::string& stagedData,
                          const std::string& finalData);

// The phone directory's print settings of `originalConfig` (a version-3 TB.CFG) put back into
// the staged version-3 TB.CFG: an upgrade23 run told not to convert the phone directory resets
// them, and they must stay what the one conversion of the phone directory made them.
std::string KeepPhoneSettings(const std::string& installDir, const std::string& originalConfig);

}  // namespace tb::upgrade
