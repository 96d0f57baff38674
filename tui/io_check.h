// The fatal path of upgrade23 for a failed file operation (the file's name and the error text on
// the message area, the alarm, the stop), and the two file-system routines of its start-up:
// changing to a directory typed by the user and finding the product's main program.
//
// The platform's file operations return their result code instead of leaving it pending; the
// caller hands that code to CheckIO straight after the operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/counted_string.h"

namespace tb {

struct IOCheckState {
  // Result code of the most recent checked operation (CheckIO, ChangeDirectory); 0 = success.
  int16_t LastIOCode = 0;
};

IOCheckState& IOCheck();
inline int16_t LastIOCode() { return IOCheck().LastIOCode; }

// Stores `resultCode` in LastIOCode and returns when it is 0. Otherwise shows "Error on File: "
// with `fileName` (up to its first character outside 33..126) over the error's wording on the
// message area and ends the program through AlarmAndStop: it does not return.
void CheckIO(int resultCode, std::string_view fileName);

// Six 600 ms tones of 100 Hz with 300 ms of silence after each, a further 2 s, the normal cursor,
// then the stop: throws ProgramStop with exit code 0. The screen is left as it is.
[[noreturn]] void AlarmAndStop();

// Makes `dir` the current directory and stores the result code in LastIOCode. A final "/" (or
// "\") is dropped for the change when `dir` is longer than 3 characters; afterwards `dir` ends in
// "/" unless it is full (67 characters). A leading drive letter gives 15 (the host has no drives).
void ChangeDirectory(CountedString<67>& dir);

// Finds `name` + ".EXE": by itself and in the current directory, then in the directories of
// PATH, then in those of the environment variable `name`; lists split on ";" and ":". A directory
// of that name is not taken. Returns the full directory holding it, ending in "/". When it is
// nowhere, ends the program through ProgramNotFound.
std::string LocateProgram(std::string_view name);

// Writes `name` + " file(s) not found.    Please, follow installation procedure" from column 1
// of row 24 through the console output, clears row 25, sets the normal cursor and stops the
// program (ProgramStop, exit code 0).
[[noreturn]] void ProgramNotFound(std::string_view name);

}  // namespace tb
