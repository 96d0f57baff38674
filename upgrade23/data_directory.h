// Which directory the data-directory prompt's answer names. The answer is stored upper-cased in
// TB.CFG, but on the host two directories may differ only in case (books/ and a backup BOOKS/):
// the run works in the one the user means, judged from the text as it was typed or shown.
#pragma once

#include <string>
#include <string_view>

namespace tb {

// The host directory meant by `typed` (the answer in its own case, trailing blanks cut), as a
// full path: the directory it names spelt exactly as typed, when there is one; else the
// directory the run started in, when the text names that one with letters of another case (a
// path TB.CFG stored upper-cased, shown again); else the directory the text names ignoring case
// (an exact spelling first at each level, else the first in byte order). A text the platform
// cannot expand (a drive letter) comes back as it is, for the directory change to refuse.
std::string DirectoryMeant(std::string_view typed, const std::string& startDir);

}  // namespace tb
