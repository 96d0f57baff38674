// The terminal back end in a real terminal: the probe program runs in a tmux pane of 80 x 25,
// keys are sent to it and the pane is read back. Skipped where tmux is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

TEST(Terminal, ProbeInTmuxPane) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  TmuxPane pane;
  ASSERT_TRUE(pane.Start("exec " TB_BIN_DIR "/terminal_probe"));
  ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
  const pid_t probe = pane.Pid();

  const std::string screen = pane.Capture();
  EXPECT_NE(screen.find("plain YELLOW-ON-BLUE"), std::string::npos) << screen;
  EXPECT_NE(screen.find("╔══╗ box"), std::string::npos) << screen;
  // The colour change: bright yellow (93) on blue (44) starts at the word, not before it.
  const std::string coloured = pane.Capture(true);
  const size_t word = coloured.find("YELLOW-ON-BLUE");
  ASSERT_NE(word, std::string::npos);
  const std::string before = coloured.substr(0, word);
  const std::string sgr = before.substr(before.rfind("plain ") + 6);
  EXPECT_NE(sgr.find("93"), std::string::npos) << sgr;
  EXPECT_NE(sgr.find("44"), std::string::npos) << sgr;

  pane.SendKeys("Up");
  EXPECT_TRUE(pane.WaitFor("KEY 0 72")) << pane.Capture();
  pane.SendKeys("C-Left F1 BSpace");
  EXPECT_TRUE(pane.WaitFor("KEY 8")) << pane.Capture();
  const std::string keys = pane.Capture();
  EXPECT_NE(keys.find("KEY 0 115"), std::string::npos) << keys;
  EXPECT_NE(keys.find("KEY 0 59"), std::string::npos) << keys;

  // Esc ends the probe; its last screen stays readable in the pane.
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForEnd(probe), "status 0");
  const std::string last = pane.Capture();
  EXPECT_NE(last.find("KEY 0 72"), std::string::npos) << last;
  EXPECT_NE(last.find("Press keys, Esc ends"), std::string::npos) << last;
}

TEST(Terminal, KilledProbeGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  TmuxPane pane;
  ASSERT_TRUE(pane.Start("exec " TB_BIN_DIR "/terminal_probe"));
  ASSERT_TRUE(pane.WaitFor("Press keys")) << pane.Capture();
  EXPECT_EQ(pane.Format("#{alternate_on}"), "1");  // drawing in the full-screen mode
  const pid_t probe = pane.Pid();
  ASSERT_EQ(kill(probe, SIGTERM), 0);
  EXPECT_EQ(pane.WaitForEnd(probe), "signal 15");
  EXPECT_EQ(pane.Format("#{alternate_on}"), "0");  // left it before dying
}

TEST(Terminal, ProbeWithOutputRedirectedReadsKeysFromTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  char outputPath[] = "/tmp/tb-probe-output-XXXXXX";
  const int fd = mkstemp(outputPath);
  ASSERT_GE(fd, 0);
  close(fd);
  TmuxPane pane;
  ASSERT_TRUE(pane.Start("exec " TB_BIN_DIR "/terminal_probe > " + std::string(outputPath)));
  const pid_t probe = pane.Pid();
  pane.SendKeys("F12 Escape");
  EXPECT_EQ(pane.WaitForEnd(probe), "status 0");
  std::ifstream file(outputPath);
  const std::string screen((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(screen.find("\nKEY 0 134\n"), std::string::npos) << screen;
  unlink(outputPath);
}

TEST(Terminal, ProbeHeadlessPrintsItsFinalScreen) {
  // Keys from stdin bytes, decoded as at a terminal; the end of input reads as Esc.
  const std::string screen =
      CommandOutput("printf '\\033[Ab\\n' | " TB_BIN_DIR "/terminal_probe 2>&1; echo \"exit $?\"");
  std::string expected = "plain YELLOW-ON-BLUE\n╔══╗ box\n\nKEY 0 72\nKEY 98\nKEY 13\n";
  expected += std::string(18, '\n') + "Press keys, Esc ends\nexit 0\n";
  EXPECT_EQ(screen, expected);
}

}  // namespace
}  // namespace tb::e2e
