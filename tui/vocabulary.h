// The package's vocabulary: words and menu texts the library keeps for the screens built on it.
// Within this kit only the two words with a colour switch are used: the main menu shows "Enter ",
// and the program's colour set-up sets the colours inside both.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

struct VocabularyState {
  std::string EveryWord;  // a switch to the highlight colour, then "Every 1,2,3, ...,"
  std::string EnterWord;  // a switch to the normal colour, then "Enter "
};

// The one state of the vocabulary.
VocabularyState& Vocabulary();

// Puts `normal` into "Enter " and `highlight` into "Every 1,2,3, ...,".
void SetVocabularyColours(uint8_t normal, uint8_t highlight);

constexpr std::array<std::string_view, 22> kWords = {
    "Input ",  "Edit ",    "Aborted ", "Date ",     "Amount ", "Press ", "Account ",     "Record",
    "Number ", "Item ",    "Group ",   "Select",    "Add ",    "Field",  "Description ", "Code ",
    "Clear ",  "Balance ", "Name ",    "Frequency", "Due ",    "Pay by "};

// Each 11 characters.
constexpr std::array<std::string_view, 10> kMenuBarWords = {
    "Help       ", "Edit       ", "Juggle     ", "Search     ", "Switch     ",
    "System     ", "Print      ", "Reconcile  ", "Calendar   ", "Calculator "};

// Phone print modes 1 to 3 (8 characters) and formats 0 to 3 (18 characters), the choices of
// items M and K of the printer setup screen.
constexpr std::array<std::string_view, 3> kPhonePrintModes = {"Listing ", "Label   ", "Envelope"};
constexpr std::array<std::string_view, 4> kPhonePrintFormats = {
    "Return Label      ", "Current Address   ", "All Addresses     ", "Selected Addresses"};

}  // namespace tb
