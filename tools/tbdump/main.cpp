// tbdump: shows Tallybooks data files of any version (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "tools/tbdump/tbdump.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int code =
      tb::dump::RunTbdump(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  std::cout.flush();
  return code;
}
