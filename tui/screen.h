// The lowest layer of the screen library: the kind of display, a table of numbered windows with a
// current window and a stack of earlier ones, the library's cursor in window coordinates, and
// tones. Beside it, on the same state: text, clears and scrolls (screen_text.h), saved and
// restored screen areas and highlighted cells (screen_areas.h), the default colour set
// (default_colours.h).
//
// Window rectangles come from configuration files and may hold anything: every cell this layer
// touches goes through the bounded cell memory of platform/cell_memory.h, so a window off the
// screen draws nothing there rather than anywhere else.
//
#pragma once

#include <array>
#include <cstdint>

namespace tb {

// The two programs carry slightly different copies of the library; one build serves both.
enum class LibraryCopy {
  kUpgrade23,
  kUpgrade34,  // its WriteText honours `DirectVideo`
};

constexpr int kWindowCount = 32;
constexpr int kWindowStackSize = 16;
constexpr int kColourSlots = 37;
constexpr int kMaxHighlightCells = 80;

// Slots of the colour table (Colours) that the colour set-up of the programs reads; the default
// set of every slot is in default_colours.cpp.
constexpr int kFrameColourSlot = 3;          // pop-up frames, input fields, clock
constexpr int kStatusLineColourSlot = 4;     // the status line
constexpr int kTitleColourSlot = 5;          // the screen title
constexpr int kNormalTextColourSlot = 6;     // normal message text, Num indicator
constexpr int kHighlightTextColourSlot = 7;  // highlighted message text, Caps indicator
// The Scroll indicator's colour in the programs' set-up, which no slot gives: blinking bright
// white on black.
constexpr uint8_t kScrollIndicatorColour = 143;

// Window numbers with a fixed use.
constexpr int16_t kWholeScreenWindow = 0;
constexpr int16_t kMessageWindow = 1;    // rows 24 and 25
constexpr int16_t kWorkWindow = 6;       // rows 1 to 22
constexpr int16_t kLowerWorkWindow = 7;  // rows 3 to 22

#pragma pack(push, 1)
// 1-based screen column and row of a window's inner area, inclusive.
struct WindowRec {
  uint8_t Left = 1;
  uint8_t Top = 1;
  uint8_t Right = 80;
  uint8_t Bottom = 25;
};
#pragma pack(pop)
static_assert(sizeof(WindowRec) == 4);

struct CursorShapeRec {
  uint8_t Start = 0;
  uint8_t End = 0;
};

// Where the area operations copy: a start offset in cell memory (negative when a framed area is
// asked for a window at the screen's edge), and the area's columns and rows.
struct AreaGeometryRec {
  long StartOffset = 0;
  int Columns = 0;
  int Rows = 0;
};

struct HighlightSaveRec {
  int Count = 0;
  std::array<uint8_t, kMaxHighlightCells> Attributes{};
};

struct ScreenState {
  LibraryCopy Copy = LibraryCopy::kUpgrade23;
  int AdapterKind = 2;  // 0 monochrome, 1 first colour generation, 2 later colour
  // Kept for the configuration files; there is no retrace to wait for on this host.
  bool SnowCheck = false;
  bool DirectVideo = true;
  std::array<CursorShapeRec, 3> CursorShapes{};  // hidden, normal, large
  int CursorShape = 0;
  std::array<WindowRec, kWindowCount> WindowTable{};
  int16_t CurrentWindow = 0;
  std::array<int16_t, kWindowStackSize> WindowStack{};
  int WindowStackTop = 0;
  // Size of the current window (or of the window last given to WindowSize); 0 for a window whose
  // table entry has its corners the wrong way round.
  int WindowHeight = 25;
  int WindowWidth = 80;
  // The library's cursor: 0-based screen column and row, and the same in 1-based coordinates of
  // the current window. Nothing is clipped: the column runs on past the window while text is
  // written.
  int CursorCol = 0;
  int CursorRow = 0;
  int WindowX = 1;
  int WindowY = 1;
  uint8_t TextAttr = 7;
  AreaGeometryRec AreaGeometry;
  HighlightSaveRec HighlightSave;
  // The configuration's colour slots, read by the rest of the library.
  std::array<uint8_t, kColourSlots> Colours{};
};

// The one state of the screen layer.
ScreenState& Screen();

// The rectangle of the current window (of window 0 should CurrentWindow hold no window number).
const WindowRec& CurrentWindowRec();

// Detects the display and resets every field of Screen(); once per program at start.
void InitScreen(LibraryCopy copy = LibraryCopy::kUpgrade23);

// Cursor shape 0 hides the cursor, 1 is the normal and 2 the large one; other numbers are ignored.
void SetCursorShape(int n);
// Moves the library and hardware cursors to (x, y) of the current window, 1-based; no clipping.
void GotoWindowXY(int x, int y);
// Takes the hardware cursor into the library cursor, in coordinates of the current window.
void ReadCursor();

// The window stack: PushWindow makes n current and keeps the old one, unless the stack is full
// (15 windows kept above its bottom entry) or n is no window number; PopWindow returns to the
// window kept last, and at the bottom keeps returning the bottom entry.
void PushWindow(int16_t n);
void PopWindow();
// Size of window n into WindowHeight and WindowWidth, without selecting it.
void WindowSize(int16_t n);
// Makes window n current without touching the stack and returns the window that was current, so
// that the library can draw in a window of its own and give the caller's window back even when
// the stack is full.
int16_t SelectWindow(int16_t n);

// The speaker at `frequencyHz` for `durationMs`, then silent.
void Beep(uint32_t frequencyHz, uint32_t durationMs);

}  // namespace tb
