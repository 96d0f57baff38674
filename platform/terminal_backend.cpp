// The terminal back end: the cell memory drawn full-screen through ncursesw, keys read raw.
#include "platform/terminal_backend.h"

#include <langinfo.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/cell_memory.h"
#include "platform/cell_memory_text.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/host_backend.h"
#include "platform/key_reader.h"
#include "platform/terminal_restore.h"
#include "platform/terminal_style.h"

namespace tb {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kKeyPollMs = 2;
// ShowsCellsNow reads the clock once in this many questions.
constexpr uint32_t kQuestionsPerClockRead = 16;

// Wide output needs a UTF-8 character type; where the locale gives none, C.UTF-8 is taken, which
// is what terminals of today speak. Only the character type is touched: number formatting and
// the rest of the locale stay "C" for the rest of the kit.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool HasCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

std::string Capability(const char* name) {
  return HasCapability(name) ? std::string(tigetstr(const_cast<char*>(name))) : std::string();
}

class TerminalBackend : public HostBackend {
 public:
  TerminalBackend(int inFd, int outFd, FILE* in, FILE* out, SCREEN* screen)
      : inFd_(inFd), outFd_(outFd), in_(in), out_(out), screen_(screen), keys_(inFd) {}

  ~TerminalBackend() override { Close(); }

  void Setup() {
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    if (has_colors() && start_color() == OK) {
      abilities_.colours = COLORS;
      abilities_.colourPairs = COLOR_PAIRS;
    }
    abilities_.canBlink = HasCapability("blink");
    const PairLayout layout = PairLayoutFor(abilities_);
    if (layout.Count() > 0 && layout.first == 0) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int bg = 0; bg < layout.backgrounds; ++bg) {
      for (int fg = 0; fg < layout.foregrounds; ++fg) {
        const int pair = layout.first + fg + layout.foregrounds * bg;
        if (pair > 0)
          init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
      }
    }
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t glyph = Cp437ToCodePoint(static_cast<uint8_t>(byte));
      glyphs_[byte] =
          wcwidth(static_cast<wchar_t>(glyph)) == 1 ? static_cast<wchar_t>(glyph) : L'?';
    }
    Draw();
  }

  int AdapterKind() const override { return abilities_.colours >= 8 ? 2 : 0; }

  void Present(bool now) override {
    if (closed_) return;
    if (now || FrameDue()) Draw();
  }

  // Asked for every record a program counts: the clock is read only every so often, a delay of
  // a few microseconds to a frame.
  bool ShowsCellsNow() override {
    if (closed_) return false;
    if (++cellQuestions_ % kQuestionsPerClockRead != 0) return false;
    return FrameDue();
  }

  bool KeyWaiting() override {
    Present(false);
    return keys_.Poll(kKeyPollMs);
  }

  uint8_t ReadKeyByte() override {
    Present(true);
    return keys_.Take([this] { Present(false); });
  }

  LockFlags ReadLockFlags() override {
    LockFlags flags;
    if (!ledsReadable_) return flags;
    char leds = 0;
    if (ioctl(inFd_, KDGKBLED, &leds) != 0) {
      ledsReadable_ = false;  // not a Linux console: the terminal cannot tell
      return flags;
    }
    flags.scrollLock = (leds & K_SCROLLLOCK) != 0;
    flags.numLock = (leds & K_NUMLOCK) != 0;
    flags.capsLock = (leds & K_CAPSLOCK) != 0;
    return flags;
  }

  void Tone(uint32_t, uint32_t durationMs) override {
    Present(true);
    if (!closed_) {
      beep();
      fflush(out_);
    }
    Delay(durationMs);
  }

  void Stop() override {
    if (closed_) return;
    Close();
    // The last screen stays readable in the terminal's normal screen, below what was there.
    const std::string text = ScreenAsText(true);
    std::string_view rest(text);
    while (!rest.empty()) {
      const ssize_t written = write(outFd_, rest.data(), rest.size());
      if (written <= 0) break;
      rest.remove_prefix(static_cast<size_t>(written));
    }
  }

  TerminalDrawCounts Counts() const { return counts_; }

 private:
  void Close() {
    if (closed_) return;
    closed_ = true;
    endwin();
    delscreen(screen_);
    std::fclose(in_);
    std::fclose(out_);
    ForgetTerminal();  // endwin has put the terminal back
  }

  void FollowTerminalSize() {
    winsize size{};
    if (ioctl(outFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (size.ws_row == LINES && size.ws_col == COLS) return;
    resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
    drawnValid_ = false;
  }

  void DrawCell(int column, int row, uint8_t character, uint8_t attribute) {
    const TerminalStyle style = StyleOf(attribute, abilities_);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    if (style.underline) attrs |= A_UNDERLINE;
    wchar_t text[2] = {style.invisible ? L' ' : glyphs_[character], 0};
    cchar_t cell;
    setcchar(&cell, text, attrs, static_cast<short>(style.pair), nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
  }

  void Draw() {
    FollowTerminalSize();
    const uint8_t* cells = CellMemory();
    uint64_t changed = 0;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const size_t offset = static_cast<size_t>(row * kScreenColumns + column) * 2;
        if (drawnValid_ && cells[offset] == drawn_[offset] &&
            cells[offset + 1] == drawn_[offset + 1]) {
          continue;
        }
        DrawCell(column, row, cells[offset], cells[offset + 1]);
        ++changed;
      }
    }
    std::memcpy(drawn_.data(), cells, kCellMemorySize);
    drawnValid_ = true;
    const bool cursorMoved = PlaceCursor();
    if (changed > 0 || cursorMoved) {
      wrefresh(stdscr);
      ++counts_.frames;
      counts_.cells += changed;
    }
    lastFrame_ = SteadyClock::now();
  }

  bool FrameDue() const {
    return SteadyClock::now() - lastFrame_ >= std::chrono::milliseconds(kFrameIntervalMs);
  }

  // Moves the terminal's cursor to the hardware cursor, in its shape; true when anything changed.
  bool PlaceCursor() {
    int column = 0, row = 0;
    uint8_t start = 0, end = 0;
    GetHardwareCursor(column, row);
    GetCursorScanLines(start, end);
    const bool onScreen = column >= 0 && column < kScreenColumns && row >= 0 && row < kScreenRows;
    int visibility = 0;
    if (onScreen && (start & 0x20) == 0) visibility = end - start >= 3 ? 2 : 1;
    const bool changed =
        visibility != cursorVisibility_ || column != cursorColumn_ || row != cursorRow_;
    if (visibility != cursorVisibility_) curs_set(visibility);
    if (onScreen) wmove(stdscr, row, column);
    cursorVisibility_ = visibility;
    cursorColumn_ = column;
    cursorRow_ = row;
    return changed;
  }

  int inFd_;
  int outFd_;
  FILE* in_;
  FILE* out_;
  SCREEN* screen_;
  KeyReader keys_;
  TerminalAbilities abilities_;
  std::array<wchar_t, 256> glyphs_{};
  std::array<uint8_t, kCellMemorySize> drawn_{};
  bool drawnValid_ = false;
  int cursorVisibility_ = -1;
  int cursorColumn_ = -1;
  int cursorRow_ = -1;
  bool ledsReadable_ = true;
  bool closed_ = false;
  uint32_t cellQuestions_ = 0;
  SteadyClock::time_point lastFrame_{};
  TerminalDrawCounts counts_;
};

}  // namespace

std::unique_ptr<HostBackend> MakeTerminalBackend(int inFd, int outFd, const char* termName) {
  UseUtf8CharacterType();
  const int inCopy = dup(inFd);
  const int outCopy = dup(outFd);
  FILE* in = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  FILE* out = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  auto giveUp = [&]() -> std::unique_ptr<HostBackend> {
    if (in)
      std::fclose(in);
    else if (inCopy >= 0)
      close(inCopy);
    if (out)
      std::fclose(out);
    else if (outCopy >= 0)
      close(outCopy);
    return nullptr;
  };
  if (!in || !out) return giveUp();
  // Saved, and the signal handlers in place, before ncurses starts: it then leaves the ending
  // signals to them (it would otherwise catch SIGINT and SIGTERM and exit with status 1).
  RememberTerminal(inFd, outFd, "");
  SCREEN* screen = newterm(termName, out, in);
  if (!screen) {
    ForgetTerminal();
    return giveUp();
  }
  set_term(screen);
  if (!HasCapability("cup")) {  // a terminal that cannot place the cursor cannot show a screen
    endwin();
    delscreen(screen);
    ForgetTerminal();
    return giveUp();
  }
  SetTerminalResetBytes(outFd, Capability("rmcup") + Capability("sgr0") + Capability("cnorm"));
  auto backend = std::make_unique<TerminalBackend>(inFd, outFd, in, out, screen);
  backend->Setup();
  return backend;
}

TerminalDrawCounts TerminalCounts() {
  if (auto* terminal = dynamic_cast<TerminalBackend*>(&ActiveBackend())) return terminal->Counts();
  return {};
}

}  // namespace tb
