// A small full-screen program for the terminal test: it shows a text with a colour change, a
// box-drawing line and the key bytes of every key pressed, until Esc.
#include <string>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

void Show(int column, int row, const std::string& cp437, uint8_t attribute) {
  for (char c : cp437) tb::WriteCell(column++, row, tb::Cell{static_cast<uint8_t>(c), attribute});
}

}  // namespace

int main() {
  if (!tb::StartPlatform(tb::ProgramKind::kFullScreen).empty()) return 1;
  Show(0, 0, "plain ", 0x07);
  Show(6, 0, "YELLOW-ON-BLUE", 0x1e);
  Show(0, 1, tb::Cp437("╔══╗ box"), 0x07);
  Show(0, 24, "Press keys, Esc ends", 0x07);
  tb::SetHardwareCursor(0, 3);
  int count = 0;
  for (;;) {
    const uint8_t key = tb::ReadKeyByte();
    if (key == 27) break;
    std::string text = "KEY " + std::to_string(key);
    if (key == 0) text += " " + std::to_string(tb::ReadKeyByte());
    Show(0, 3 + count % 20, text + "        ", 0x07);
    ++count;
  }
  tb::StopPlatform();
  return 0;
}
