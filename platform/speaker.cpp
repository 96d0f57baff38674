/*
 * Passes each tone unchanged to the back end active at the call.
 */
#include "platform/speaker.h"

#include "platform/host_backend.h"

namespace tb {

void Tone(uint32_t frequencyHz, uint32_t durationMs) {
  ActiveBackend().Tone(frequencyHz, durationMs);
}

}  // namespace tb
