// tbexport: writes the books of a Tallybooks installation for other programs (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "tools/tbexport/tbexport.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int code = tb::exporter::RunTbexport(std::vector<std::string>(argv + 1, argv + argc),
                                             std::cout, std::cerr);
  std::cout.flush();
  return code;
}
