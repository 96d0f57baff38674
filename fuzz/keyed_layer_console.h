// A keyed-file layer for a harness: its fatal error box is drawn nowhere and waits for no key, so
// that a fatal error ends in the ProgramStop that the harness catches.
#pragma once

#include "isam/keyed_layer.h"

namespace tb::fuzz {

inline void SilenceErrorBox(KeyedLayer& layer) {
  layer.Console.Tone = [](uint32_t, uint32_t) {};
  layer.Console.WriteAt = [](int, int, std::string_view, uint8_t) {};
  layer.Console.WaitForKey = [] {};
  layer.Console.RestoreConsole = [] {};
}

}  // namespace tb::fuzz
