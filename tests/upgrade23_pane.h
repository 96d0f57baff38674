// upgrade23 in a tmux pane, as the terminal tests start it and answer it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"
#include "tests/tmux_pane.h"

namespace tb::e2e {

// Starts upgrade23 in `pane`, in the data directory of the installation `root` with TB naming
// its TB directory.
inline bool StartUpgrade23(TmuxPane& pane, const TempDir& root) {
  return pane.Start("cd " + Quoted(root.PathOf("DATA")) + " && TB=" + Quoted(root.PathOf("TB")) +
                    " exec " + Quoted(BinPath("upgrade23")));
}

// Answers the prompts from the data directory's on: Enter keeps the directory shown, the year is
// 1989, and neither the phone directory nor the reminders are converted.
inline ::testing::AssertionResult AnswerUpgrade23Prompts(TmuxPane& pane) {
  const struct {
    const char* prompt;
    const char* keys;
  } steps[] = {{"Enter drive and directory path", "Enter"},
               {"Enter Fiscal Year:", "1989 Enter"},
               {"Convert Phone Directory Files?", "n"},
               {"Convert REMINDER File?", "n"}};
  for (const auto& step : steps) {
    if (!pane.WaitFor(step.prompt)) {
      return ::testing::AssertionFailure() << "no \"" << step.prompt << "\" in\n" << pane.Text();
    }
    pane.SendKeys(step.keys);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tb::e2e
