// The two conversion programs run on the staging copy, headless, their prompts answered on
// stdin, and what decides that a run completed.
#pragma once

#include <optional>
#include <string>

#include "tools/tbupgrade/census.h"
#include "tools/tbupgrade/layout.h"

namespace tb::upgrade {

// A step that did not complete: what the program said, in a few lines.
struct StepFailure {
  std::string said;
};

// How upgrade23 answers its two questions in one run.
struct Answers {
  bool convertPhone = false;
  bool convertReminders = false;
};

// The keys a run of upgrade23 on `year` gets: the staged data directory typed over the field's
// default, the year, and an answer to each question the census says will come.
std::string Upgrade23Keys(const std::string& dataDir, int year, const Census& census,
                          const Answers& answers);

// Runs upgrade23 (from `programDir`) on `year` of the staged books; completed when the year's
// Control.Fil is the 46-byte version-3 record, no UPGRADE.JNL is left and the program showed
// its completion message.
std::optional<StepFailure> RunUpgrade23(const std::string& programDir, const Layout& layout,
                                        int year, const Census& census, const Answers& answers);

// Runs upgrade34 on the staged books; completed when TB.CFG and every fiscal year are in
// version 4, no deletion list or KEYFILE.ERR is left.
std::optional<StepFailure> RunUpgrade34(const std::string& programDir, const Layout& layout,
                                        const Census& census);

}  // namespace tb::upgrade
