// The help viewer on any help file: the first input byte picks the screen whose help is asked
// for, the second how many keys are pressed and the next ones which (PgDn or PgUp, then Esc);
// the rest is the file. The viewer pages through what the file holds, a read that fails stops the
// program (as a failed read of any file does), and when it returns the screen is as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/scratch.h"
#include "platform/cell_memory.h"
#include "platform/program_stop.h"
#include "platform/testing/test_backend.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"
#include "tui/library.h"
#include "tui/message_area.h"

namespace {

constexpr uint8_t kPgUpScanCode = 73;
constexpr uint8_t kPgDnScanCode = 81;
constexpr int kMostKeys = 32;

// The cells of every row but the status line, which the key reader keeps up to date.
std::string CellsOutsideStatusLine() {
  constexpr size_t kRowBytes = tb::kScreenColumns * 2;
  const size_t statusLine = (tb::kStatusRow - 1) * kRowBytes;
  std::string bytes;
  for (size_t i = 0; i < tb::kCellMemorySize; ++i) {
    if (i < statusLine || i >= statusLine + kRowBytes)
      bytes += static_cast<char>(tb::ReadCellByte(i));
  }
  return bytes;
}

void StartViewer(tb::fuzz::InputBytes& input) {
  tb::StartTestPlatform();
  tb::StartScreenLibrary({.titleBox = false});
  tb::Keys().KeyReadHook = &tb::GetKey;
  tb::InitHelpViewer();
  tb::BuildHelpLayout(0x71, 0x17, 0x1F, 0x1E, 11, 6);
  tb::SetHelpFileName(tb::fuzz::ScratchDir() + "/TB");
  tb::MessageArea().ScreenNo = static_cast<int16_t>(input.Byte() % (tb::kHelpIndexEntries + 2));
  const int keys = input.Byte() % kMostKeys;
  for (int i = 0; i < keys; ++i) {
    tb::PushExtendedKey(input.Byte() & 1 ? kPgUpScanCode : kPgDnScanCode);
  }
  tb::PushKeys("\x1B");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  StartViewer(input);
  tb::fuzz::WriteScratchFile("TB.HLP", input.Rest());
  const std::string before = CellsOutsideStatusLine();
  try {
    tb::ShowHelp();
  } catch (const tb::ProgramStop&) {
    return 0;  // a read inside the file failed: reported and stopped, as the viewer promises
  }
  if (CellsOutsideStatusLine() != before)
    tb::fuzz::Broken("the help viewer left the screen changed");
  return 0;
}
