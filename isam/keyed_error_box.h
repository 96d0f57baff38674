// The framed box in which the keyed-file layer shows a fatal error, and the few things it needs of
// the PC. The hooks default to the platform's speaker, console and keyboard; tests put their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tb {

struct KeyedErrorConsole {
  // A tone of `hz` for `ms` milliseconds, then silence.
  std::function<void(uint32_t hz, uint32_t ms)> Tone;
  // Writes CP437 `text` at 1-based screen `column` and `row` in `attribute`. Callers keep the
  // text on that row.
  std::function<void(int column, int row, std::string_view text, uint8_t attribute)> WriteAt;
  // Waits for one key press.
  std::function<void()> WaitForKey;
  // Makes the whole screen the console window again, puts the cursor at column 1, row 24,
  // switches to low intensity and clears that row to its end.
  std::function<void()> RestoreConsole;
};

KeyedErrorConsole PlatformKeyedErrorConsole();

// The box covers columns 5 to 75 and rows 18 to 23; white on black.
constexpr int kErrorBoxLeft = 5;
constexpr int kErrorBoxTop = 18;
constexpr int kErrorBoxRight = 75;
constexpr int kErrorBoxBottom = 23;
constexpr uint8_t kErrorBoxAttribute = 0x0F;
constexpr int kErrorBoxRows = kErrorBoxBottom - kErrorBoxTop + 1;

// The rows of the box as CP437 bytes, each as wide as the box: a double frame with the title
// "Keyed Access Error" in its top border, `statusLine` at row 2, column 2 of the text area inside
// the frame and `secondLine` centred on row 4 of it. Texts are cut at the frame.
std::array<std::string, kErrorBoxRows> KeyedErrorBoxRows(std::string_view statusLine,
                                                         std::string_view secondLine);

// Draws the box, waits for one key and gives the screen back to the console.
void ShowKeyedErrorBox(const KeyedErrorConsole& console, std::string_view statusLine,
                       std::string_view secondLine);

}  // namespace tb
