// The terminal back end under load, on a pseudo-terminal whose far side is drained by a thread:
//  - a full-screen redraw: every cell changed, then a frame forced as a key wait forces it;
//  - a record-progress loop: 100,000 updates of one message line, each asking for a frame at the
//    bounded rate. It must cost about what writing the cells costs (compare with the same loop on
//    the test back end, which draws nothing), not a terminal frame per update.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/cell_memory.h"
#include "platform/host_backend.h"
#include "platform/pseudo_terminal.h"
#include "platform/terminal_backend.h"
#include "platform/testing/test_backend.h"

namespace tb {
namespace {

constexpr int kProgressUpdates = 100'000;

bool StartOnPseudoTerminal(PseudoTerminal& pty) {
  ResetScreenState();
  ResetConsoleState();
  auto backend = MakeTerminalBackend(pty.slave(), pty.slave(), "xterm-256color");
  if (!backend) return false;
  InstallBackend(std::move(backend));
  return true;
}

// One message row as ShowMessage leaves it: the text, then blanks to the end of the row.
void WriteMessageRow(int row, const std::string& text, uint8_t attribute) {
  for (int column = 0; column < kScreenColumns; ++column) {
    const char c = column < static_cast<int>(text.size()) ? text[column] : ' ';
    WriteCell(column, row, Cell{static_cast<uint8_t>(c), attribute});
  }
}

void ProgressLoop() {
  char text[64];
  for (int record = 0; record < kProgressUpdates; ++record) {
    std::snprintf(text, sizeof text, "Converting record %d of %d", record, kProgressUpdates);
    WriteMessageRow(24, text, 0x07);
    PresentScreen();
  }
}

void BM_FullScreenRedraw(benchmark::State& state) {
  PseudoTerminal pty;
  if (!StartOnPseudoTerminal(pty)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  uint8_t shift = 0;
  for (auto _ : state) {
    ++shift;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const auto character = static_cast<uint8_t>(0xB0 + (row + column + shift) % 48);
        const auto attribute = static_cast<uint8_t>((row + shift) & 0x7F);
        WriteCell(column, row, Cell{character, attribute});
      }
    }
    PresentScreen(true);
    pty.Output(false);
  }
  const TerminalDrawCounts counts = TerminalCounts();
  state.counters["frames"] = static_cast<double>(counts.frames);
  state.counters["cells/frame"] =
      counts.frames > 0 ? static_cast<double>(counts.cells) / static_cast<double>(counts.frames)
                        : 0;
  StopPlatform();
}
BENCHMARK(BM_FullScreenRedraw)->Unit(benchmark::kMicrosecond);

void BM_ProgressOnTerminal(benchmark::State& state) {
  PseudoTerminal pty;
  if (!StartOnPseudoTerminal(pty)) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  uint64_t frames = 0;
  for (auto _ : state) {
    const uint64_t before = TerminalCounts().frames;
    ProgressLoop();
    frames += TerminalCounts().frames - before;
    pty.Output(false);
  }
  state.counters["frames/loop"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["updates"] = benchmark::Counter(
      static_cast<double>(kProgressUpdates) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  StopPlatform();
}
BENCHMARK(BM_ProgressOnTerminal)->Unit(benchmark::kMillisecond);

void BM_ProgressCellsOnly(benchmark::State& state) {
  StartTestPlatform();
  for (auto _ : state) ProgressLoop();
  state.counters["updates"] = benchmark::Counter(
      static_cast<double>(kProgressUpdates) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  StopPlatform();
}
BENCHMARK(BM_ProgressCellsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tb

BENCHMARK_MAIN();
