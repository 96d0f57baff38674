// tbupgrade: upgrades an installation's books in one safe step (see --help).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "tools/tbupgrade/tbupgrade.h"

int main(int argc, char** argv) {
  const int code = tb::upgrade::RunTbUpgrade(std::vector<std::string>(argv + 1, argv + argc),
                                             tb::ExecutableDirectory(), isatty(STDOUT_FILENO) != 0,
                                             std::cout, std::cerr);
  std::cout.flush();
  return code;
}
