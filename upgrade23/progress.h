// What the converters show and ask on the message area while they work.
#pragma once

#include <cstdint>

namespace tb {

// "Processing record " current " of " last in the second message line, shown with the first.
// Each number is right-aligned in 5 characters; a longer one takes the room it needs.
void ShowRecordProgress(int32_t current, int32_t last);
// Keys until Y, N or Esc; true for Y.
bool ConfirmYes();

}  // namespace tb
