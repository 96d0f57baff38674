/*
 * Builds the box as seven strings with colour switches inside them, then writes them one below the
 * other in the current window. The version line is read from VersionInfo(), so ShowTitleBox sets
 * the version data before it builds the strings.
 */
#include "tui/title_box.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/screen_text.h"

namespace tb {
namespace {

constexpr int kBoxColumn = 23;
constexpr int kBoxFirstRow = 5;
// Both texts are 32 characters, the number of line characters in Rule; another length would put
// the right bar out of line.
constexpr std::string_view kProductLine = "      V O D I R A V O Z O       ";
constexpr std::string_view kMakerLine = "            Velmora             ";

std::string Rule(std::string_view left, std::string_view right) {
  std::string line = Cp437(left);
  for (int i = 0; i < 32; ++i) line += Cp437("═");
  // Starts with its own colour switch because WriteText leaves TextAttr at 7 after the line
  // before.
  return MessageArea().NormalEsc + line + Cp437(right);
}

std::string Framed(std::string_view text) {
  const MessageAreaState& m = MessageArea();
  const std::string bar = Cp437("║");
  return m.NormalEsc + bar + m.HighEsc + std::string(text) + m.NormalEsc + bar;
}

}  // namespace

VersionState& VersionInfo() {
  static VersionState state;
  return state;
}

void SetVersionInfo() {
  VersionState& v = VersionInfo();
  v.VersionLine.Assign(" Version 3.09       August 1989 ");
  v.VersionMajor = 3;
  v.VersionMinor = 9;
  v.VersionYear = 1989;
  v.VersionMonth = 8;
}

void ShowTitleBox() {
  SetCursorShape(0);
  SetVersionInfo();
  ClearWindow();
  const std::string lines[] = {
      Rule("╔", "╗"), Framed(kProductLine),
      Rule("╠", "╣"), Framed(VersionInfo().VersionLine.View()),
      Rule("╠", "╣"), Framed(kMakerLine),
      Rule("╚", "╝"),
  };
  int row = kBoxFirstRow;
  for (const std::string& line : lines) {
    GotoWindowXY(kBoxColumn, row++);
    WriteText(line);
  }
}

}  // namespace tb
