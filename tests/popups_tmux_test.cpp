// The screen library's pop-ups in a real terminal: the demo program runs in a tmux pane of
// 80 x 25, opens the calendar and the calculator on the keys sent to it, and the pane is read
// back. Skipped where tmux is missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/tmux_pane.h"

namespace tb::e2e {
namespace {

TEST(PopupsInTmux, CalendarAndCalculatorOpenFromTheHotKeys) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is missing";
  TmuxPane pane;
  ASSERT_TRUE(pane.Start("exec " TB_BIN_DIR "/popups_demo 1992-03-01"));
  const pid_t demo = pane.Pid();
  ASSERT_TRUE(pane.WaitFor("Esc ends")) << pane.Capture();
  EXPECT_TRUE(pane.WaitFor("Date: none")) << pane.Capture();

  // F9: the calendar on today, Sunday 1 March 1992, at column 48, row 2.
  pane.SendKeys("F9");
  ASSERT_TRUE(pane.WaitFor("March     1992")) << pane.Capture();
  std::string screen = pane.Capture();
  EXPECT_NE(screen.find("╒════════════════════════════╕"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│ Su  Mo  Tu  We  Th  Fr  Sa │"), std::string::npos) << screen;
  EXPECT_NE(screen.find("│  1   2   3   4   5   6   7 │"), std::string::npos) << screen;
  EXPECT_NE(screen.find("SELECT DATE"), std::string::npos) << screen;
  // Left goes back into February of the leap year; Enter takes the day.
  pane.SendKeys("Left");
  ASSERT_TRUE(pane.WaitFor("February  1992")) << pane.Capture();
  EXPECT_NE(pane.Capture().find("│ 23  24  25  26  27  28  29 │"), std::string::npos);
  // Enter takes the day and closes the calendar; the program sees the date once it is handed
  // a key of its own.
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitFor("February  1992", false)) << pane.Capture();
  pane.SendKeys("x");
  ASSERT_TRUE(pane.WaitFor("Key: 120")) << pane.Capture();
  EXPECT_TRUE(pane.WaitFor("Date: 29/Feb/92")) << pane.Capture();

  // F10: the calculator; 5 + 3 = on its tape.
  pane.SendKeys("F10");
  ASSERT_TRUE(pane.WaitFor("CALCULATOR")) << pane.Capture();
  pane.SendKeys("5 + 3 =");
  ASSERT_TRUE(pane.WaitFor("8.00 =")) << pane.Capture();
  screen = pane.Capture();
  EXPECT_NE(screen.find("5.00 +"), std::string::npos) << screen;
  EXPECT_NE(screen.find("3.00 +"), std::string::npos) << screen;
  pane.SendKeys("Escape");
  ASSERT_TRUE(pane.WaitFor("CALCULATOR", false)) << pane.Capture();

  // Esc ends the program; its last screen stays in the pane.
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForEnd(demo), "status 0") << pane.Capture();
  EXPECT_NE(pane.Capture().find("Date: 29/Feb/92"), std::string::npos);
}

}  // namespace
}  // namespace tb::e2e
