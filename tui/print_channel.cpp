#include "tui/print_channel.h"

#include <array>
#include <optional>

#include "platform/join_path.h"
#include "platform/keyboard.h"
#include "tui/calculator.h"
#include "tui/io_error_text.h"
#include "tui/keys.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "tui/status_line.h"

namespace tb {
namespace {

struct PrinterDevice {
  std::string_view dosName;
  std::string_view hostName;
};

constexpr std::array<PrinterDevice, 6> kPrinterDevices = {{
    {"LPT1", "lp0"},
    {"LPT2", "lp1"},
    {"LPT3", "lp2"},
    {"PRN", "lp0"},
    {"COM1", "ttyS0"},
    {"COM2", "ttyS1"},
}};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCased(std::string_view text) {
  std::string upper;
  for (char c : text) upper += Upper(c);
  return upper;
}

// The DOS printer device `name` names ("LPT1", "lpt1:"), if any.
std::optional<PrinterDevice> PrinterDeviceNamed(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  const std::string upper = UpperCased(name);
  for (const PrinterDevice& device : kPrinterDevices) {
    if (upper == device.dosName) return device;
  }
  return std::nullopt;
}

// The ".TXT" stand-in of a printer device, kept across jobs: appended to, created when missing.
int OpenStandIn(PrintState& p, const PrinterDevice& device) {
  const std::string path = JoinPath(p.StartDirectory, std::string(device.dosName) + ".TXT");
  const int code = p.PrintFile.Append(path);
  if (code != kFileNotFound) return code;
  return p.PrintFile.Create(path);
}

// Opens PrintFile on what `name` names; the result code of the open that counts.
int OpenPrintFile(PrintState& p, std::string_view name) {
  const std::optional<PrinterDevice> device = PrinterDeviceNamed(name);
  if (!device) return p.PrintFile.Create(name);
  const std::string devicePath = JoinPath(p.DeviceDirectory, device->hostName);
  uint8_t attributes = 0;
  if (GetFileAttributes(devicePath, attributes) == kOk &&
      p.PrintFile.OpenDevice(devicePath) == kOk) {
    return kOk;
  }
  return OpenStandIn(p, *device);
}

void TrimTrailingBlanks(CountedString<31>& name) {
  std::string_view text = name.View();
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  name.Assign(text);
}

void ShowAbortHint() { ShowMessage("", MessageArea().EscToAbortPrint); }

void ShowSetUpPause() {
  const MessageAreaState& m = MessageArea();
  Beep(500, 100);
  MessageArea().NoticeText = m.HighEsc + "Print Pause." + m.NormalEsc + "  Set printer";
  ShowNotice();
  ShowAbortHint();
}

// One character to the channel, the device write completed; false when the host refused it.
bool SendCharacter(PrintState& p, char c) {
  if (c == '\n') ++p.PrintLineCount;
  return p.PrintFile.Write(std::string_view(&c, 1)) == kOk && p.PrintFile.Flush() == kOk;
}

bool EscPressedMeanwhile() {
  if (!KeyWaiting()) return false;
  GetKey();
  return Keys().LastKey == kKeyEsc;
}

}  // namespace

PrintState& PrintChannel() {
  static PrintState state;
  return state;
}

void ResetPrintState() {
  PrintState& p = PrintChannel();
  p = PrintState{};
  p.PrintDeviceName.Assign("LPT1");
}

void InitPrintChannel() {
  ResetPrintState();
  PrintState& p = PrintChannel();
  if (GetCurrentDirectory(p.StartDirectory) != kOk) p.StartDirectory.clear();
}

void OpenPrinter() {
  PrintState& p = PrintChannel();
  if (p.PrintOpen) ClosePrinter();
  TrimTrailingBlanks(p.PrintDeviceName);
  const int code = OpenPrintFile(p, p.PrintDeviceName.View());
  p.PrintOpen = code == kOk;
  if (!p.PrintOpen) {
    IOErrorText(code);
    MessageArea().NoticeText = IOErrorMessage();
    ShowNotice();
  } else if (MessageArea().ScreenNo != kCalculatorScreen) {
    ShowAbortHint();
    p.PrintPageCount = 1;
    p.PrintLineCount = 0;
  }
  p.PrintAborted = !p.PrintOpen;
  p.PrintPauseShown = false;
}

void ClosePrinter() {
  PrintState& p = PrintChannel();
  (void)p.PrintFile.Close();  // each character went to the device as it was printed
  p.PrintOpen = false;
  p.PrintPauseShown = false;
}

void PrintText(std::string_view text) {
  PrintState& p = PrintChannel();
  if (p.PrintAborted) return;
  UpdateStatusLine();
  if (!p.PrintPauseShown && p.PrintPauseEnabled && p.PrintLineCount == 0 && p.PrintPageCount > 0) {
    ShowSetUpPause();
    p.PrintPauseShown = true;
  }
  for (char c : text) {
    if (p.PrintAborted) break;
    // A write the host refuses stops the job as Esc does: what follows would be lost anyway.
    if (!SendCharacter(p, c) || EscPressedMeanwhile()) {
      p.PrintAborted = true;
      Beep(500, 100);
      MessageArea().NoticeText = MessageArea().HighEsc + "Printing aborted!";
      ShowNotice();
    }
  }
}

}  // namespace tb
