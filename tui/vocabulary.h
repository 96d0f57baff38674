// The library's two words with a colour switch: the main menu shows "Enter ", and the program's
// colour set-up sets the colours inside both.
#pragma once

#include <cstdint>
#include <string>

namespace tb {

struct VocabularyState {
  std::string EveryWord;  // a switch to the highlight colour, then "Every 1,2,3, ...,"
  std::string EnterWord;  // a switch to the normal colour, then "Enter "
};

// The one state of the vocabulary.
VocabularyState& Vocabulary();

// Puts `normal` into "Enter " and `highlight` into "Every 1,2,3, ...,".
void SetVocabularyColours(uint8_t normal, uint8_t highlight);

}  // namespace tb
