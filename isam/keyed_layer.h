// The state of the keyed-file layer, shared by every keyed data file and index file of a program:
// the result flag and status, the operations in progress (for the error report), the page stack
// of the index files and the scratch record. A program keeps one KeyedLayer for its whole run and
// declares it before the handles it serves; tests take a fresh one per case.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "isam/index_page.h"
#include "isam/keyed_error_box.h"

namespace tb {

struct KeyIndexRec;

constexpr int kPageStackSize = 10;
constexpr int kWorkBufferSize = 334;

struct PageStackEntryRec {
  IndexPageRec Image;
  KeyIndexRec* Owner = nullptr;  // none for a free entry
  int32_t PageNo = 0;
  bool Updated = false;  // the image has changes not yet written
};

struct KeyedLayer {
  bool KeyedOK = true;
  int KeyedStatus = 0;  // 0 = no error (keyed_status.h)

  // The names are the operations' own literals: taking one costs no copy, as a run brackets
  // every record it writes.
  uint8_t KeyedOpDepth = 0;      // named operations in progress
  std::string_view OuterOpName;  // the outermost one
  std::string_view InnerOpName;  // the innermost nested one
  // OpsInProgress[0 .. KeyedOpDepth - 1], outermost first. A fixed array, one entry for every
  // depth the counter can hold: bracketing an operation allocates nothing.
  std::array<std::string_view, 256> OpsInProgress{};

  std::array<PageStackEntryRec, kPageStackSize> PageStack{};
  // Entry numbers (0-based), least recently used first.
  std::array<uint8_t, kPageStackSize> PageStackOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<uint8_t, kWorkBufferSize> WorkBuffer{};

  KeyedErrorConsole Console = PlatformKeyedErrorConsole();
  // Told of a fatal error before the box is shown: the status line ("1004: Index File created
  // with different key or page size") and the file's name (empty when there is none). Unset by
  // default; a program with a log of its own puts the error there.
  std::function<void(std::string_view statusLine, std::string_view fileName)> OnFatalError;
};

// Start-up of the layer: the flag true, status 0, no operation in progress, the page stack empty
// and in its first order. The console hooks stay as they are. The layer's memory is part of the
// struct, so the start-up cannot run out of it.
void InitKeyedFiles(KeyedLayer& layer);

// Brackets a named operation (MakeFile, GetRec, AddKey, ...) for the error report: the depth grows
// on entry; the first name becomes OuterOpName, a nested one InnerOpName. On leaving, InnerOpName
// names the innermost operation still in progress, so a report never names one that has ended.
// `name` must outlive the run (the operations pass literals, whose length is known where they
// are written).
inline void EnterKeyedOp(KeyedLayer& layer, std::string_view name) {
  layer.OpsInProgress[layer.KeyedOpDepth] = name;
  ++layer.KeyedOpDepth;
  if (layer.KeyedOpDepth == 1) {
    layer.OuterOpName = name;
  } else {
    layer.InnerOpName = name;
  }
}

inline void LeaveKeyedOp(KeyedLayer& layer) {
  if (layer.KeyedOpDepth == 0) return;
  --layer.KeyedOpDepth;
  if (layer.KeyedOpDepth >= 2) layer.InnerOpName = layer.OpsInProgress[layer.KeyedOpDepth - 1];
}

class KeyedOpScope {
 public:
  KeyedOpScope(KeyedLayer& layer, std::string_view name) : layer_(layer) {
    EnterKeyedOp(layer_, name);
  }
  ~KeyedOpScope() { LeaveKeyedOp(layer_); }
  KeyedOpScope(const KeyedOpScope&) = delete;
  KeyedOpScope& operator=(const KeyedOpScope&) = delete;

 private:
  KeyedLayer& layer_;
};

}  // namespace tb
