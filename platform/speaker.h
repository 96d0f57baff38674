// The PC speaker: a tone of a frequency for a duration, then silence. At a terminal it rings the
// bell once and waits; tests record the tones on the virtual clock.
#pragma once

#include <cstdint>

namespace tb {

void Tone(uint32_t frequencyHz, uint32_t durationMs);

}  // namespace tb
