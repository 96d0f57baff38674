// What the screen, keyboard, console and speaker need of the host, one implementation per back
// end (terminal_backend.h, headless_backend.h, testing/test_backend.h). Only the platform's own
// files see this interface; the rest of the kit reaches the host through cell_memory.h, keyboard.h,
// console.h and speaker.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/console_output_buffer.h"
#include "platform/keyboard.h"

namespace tb {

class HostBackend {
 public:
  virtual ~HostBackend() = default;

  // 0 for a display without colours, 2 for a colour display.
  virtual int AdapterKind() const { return 2; }
  // Shows the cell memory and cursor as they are now, or soon (`now` false: at a bounded rate).
  virtual void Present(bool /*now*/) {}
  // Whether cells written now are seen before the program next waits for a key or ends, so that
  // a change no one would see (a count drawn for every record) may be left out: yes, unless the
  // back end knows that nothing shows them.
  virtual bool ShowsCellsNow() { return true; }
  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadKeyByte() = 0;
  virtual LockFlags ReadLockFlags() { return {}; }
  // Sounds the speaker and waits `durationMs`.
  virtual void Tone(uint32_t frequencyHz, uint32_t durationMs) = 0;
  // Takes finished console output as UTF-8 text (whole lines ending in '\n', or the start of a
  // line that is shown before a key wait); ignored where the screen itself shows the console.
  virtual void ConsoleOutput(std::string_view /*utf8*/) {}
  // The same as ConsoleOutput(utf8) then ConsoleOutput(more), for text that comes in two pieces
  // (a line and its line feed), in one call.
  virtual void ConsoleOutputPieces(std::string_view utf8, std::string_view more) {
    ConsoleOutput(utf8);
    if (!more.empty()) ConsoleOutput(more);
  }
  // The block a back end lends the console for its output, or null when it takes the output
  // through ConsoleOutput: finished lines go into it with no call through the back end, and
  // HandOnConsoleOutput is called when it is due. (A field, not a virtual call: it is asked for
  // every console line.)
  ConsoleOutputBuffer* LentConsoleOutput() const { return lentOutput_; }
  virtual void HandOnConsoleOutput() {}
  // Ends the back end: restores the host and leaves the final screen readable.
  virtual void Stop() {}
  // The test back end stays in use after StopPlatform, so that a test can look at what was left.
  virtual bool StaysAfterStop() const { return false; }

 protected:
  void LendConsoleOutput(ConsoleOutputBuffer* buffer) { lentOutput_ = buffer; }

 private:
  ConsoleOutputBuffer* lentOutput_ = nullptr;
};

// The back end in use. Before any start it is a quiet one: cells are only kept, every key read
// gives Esc and tones only wait.
HostBackend& ActiveBackend();

// Finished console output (as ConsoleOutputPieces takes it) to the back end in use: appended to
// the block it lends, when it lends one.
inline void ConsoleOutputToBackend(std::string_view utf8, std::string_view more) {
  HostBackend& backend = ActiveBackend();
  if (ConsoleOutputBuffer* const lent = backend.LentConsoleOutput()) {
    if (lent->Append(utf8, more)) backend.HandOnConsoleOutput();
  } else {
    backend.ConsoleOutputPieces(utf8, more);
  }
}

// Replaces the back end in use (the old one is destroyed without Stop).
void InstallBackend(std::unique_ptr<HostBackend> backend);
// The quiet back end, in use before any start and after a stop.
std::unique_ptr<HostBackend> MakeQuietBackend();

// The platform's own hooks into the cell memory (defined in cell_memory.cpp) and the console
// (console.cpp), for the back ends and the start and stop of the platform.

// The 4000 bytes of the cell memory as they stand at the call, for a back end that draws or
// prints them (a copy, good until the next call).
const uint8_t* CellMemory();

// Puts off the cells of a console write that is rewritten over and over (a progress counter):
// `apply` writes them, and is called before anything next reads or writes the cell memory, draws
// it or presents it, or by ApplyPendingCells. `cells` counts toward the rate at which the back
// end is asked to present the screen, as writing them would. A later call replaces `apply`: its
// caller writes what the earlier one put off first, if anything.
void DeferCellWrites(void (*apply)(), uint32_t cells);
// Writes the cells put off, if any.
void ApplyPendingCells();
// Back to a blank screen (blanks in attribute 7) and the cursor at 0,0 with the normal shape.
void ResetScreenState();
// The console window back to the whole screen in attribute 7, and no console line in progress.
void ResetConsoleState();
// Sends the start of a console line that is in progress to the back end, ahead of a key wait.
void FlushConsoleLineBeforeKeyWait();
// Ends the console line in progress as a program stops: printed unless it was a progress counter.
void FinishConsoleOutput();

}  // namespace tb
