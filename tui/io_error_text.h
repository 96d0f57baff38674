// The wording of a result code, as both programs show it after a failed file operation.
#pragma once

#include <string>

namespace tb {

// The state this unit keeps for a run.
struct IOErrorTextState {
  std::string IOErrorMessage;  // wording of the code last passed to IOErrorText; empty at start
};

IOErrorTextState& IOErrorTextUnit();

// Sets IOErrorMessage to the wording of `code`. The code is taken as the 16-bit value it is in
// the data files and result words: only its low 16 bits count.
void IOErrorText(int code);
// The current IOErrorMessage.
const std::string& IOErrorMessage();
// The wording of `code` alone, without touching the state.
std::string IOErrorWording(int code);

}  // namespace tb
