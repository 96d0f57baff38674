// Joining a directory and a name: the one rule every part of the kit uses for it.
#pragma once

#include <string>
#include <string_view>

namespace tb {

// `name` in `directory`: `name` alone when `directory` is empty (the working directory), else
// the two with one "/" between them, none added when `directory` already ends in "/" (so "/"
// gives "/name"). Only "/" counts as the end of a directory here: "\" and ":" are bytes of a host
// name. A DOS path that ends in "\" still names the same file once joined ("A\/B" resolves as
// "A\B" does), since the platform's file calls take "\" for "/" and skip empty components.
std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace tb
