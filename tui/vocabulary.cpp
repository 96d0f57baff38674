/*
 * Keeps two texts that carry their own colour switch; both are empty until SetVocabularyColours
 * has run.
 */
#include "tui/vocabulary.h"

namespace tb {

VocabularyState& Vocabulary() {
  static VocabularyState state;
  return state;
}

void SetVocabularyColours(uint8_t normal, uint8_t highlight) {
  VocabularyState& v = Vocabulary();
  v.EveryWord = std::string{'\0', static_cast<char>(highlight)} + "Every 1,2,3, ...,";
  v.EnterWord = std::string{'\0', static_cast<char>(normal)} + "Enter ";
}

}  // namespace tb
