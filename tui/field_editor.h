// The library's single-line field editor, and the whole-number prompt on the message area.
//
// The field keeps its full width at all times: deleting pulls a blank in at the right end,
// inserting pushes the last character out. Overwrite mode at entry; every key the editor cannot
// use answers with a short tone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

constexpr size_t kMaxFieldWidth = 255;
constexpr size_t kMaxExitKeys = 15;

enum FieldMode : int {
  kFreeText = 0,   // any character 32 to 126
  kUpperCase = 3,  // the same, letters upper-cased as they are typed
};

struct FieldEditorState {
  // LastKey values that end the editing like Enter (at most 15).
  std::string ExitKeys;
};

FieldEditorState& FieldEditor();
// Start-up: the exit keys are Up and Down.
void InitFieldEditor();

// Edits `text` in place at the cursor (the field starts there and is as wide as the text, at most
// 255 characters: a longer text is cut to that). LastKey tells how the editing ended: Enter or an
// exit key (the edited text is kept), or Esc (the text is left as it came; the screen shows the
// edited one). An empty text returns at once. The caller pads the text to the field's width
// beforehand and trims it afterwards.
void EditField(std::string& text, int mode);
// The same, keeping beside `text` the same edits made with the keys as they were pressed:
// `typed` comes in as the text's own spelling (padded or cut to its length) and leaves with the
// letters typed in their own case where mode 3 upper-cases them in `text`. After Esc both are
// left as they came.
void EditField(std::string& text, std::string& typed, int mode);

// Shows `line1` and `line2` on the message area and takes a whole number typed just after line2,
// starting from `value`. Unless the entry ends with Esc, `value` becomes the low 16 bits of the
// number typed (read from its first 7 characters; 0 when that text is no 32-bit number). Both
// message lines are cleared at the end.
void EnterInteger(int16_t& value, std::string_view line1, std::string_view line2);

}  // namespace tb
