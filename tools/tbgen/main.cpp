// tbgen: writes a sample installation of version 2 or 3 (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tbgen/books.h"
#include "tools/tbgen/file_writer.h"
#include "tools/tbgen/gen_options.h"
#include "tools/tbgen/installation.h"

namespace {

// Builds the report of a successful run. The count comes from the books in memory, without the
// registers named in missingRegisters: of 1000 records with 40 in such a register, it reports 960.
std::string Summary(const tb::gen::GenOptions& options, const tb::gen::Books& books) {
  int64_t records = 0;
  for (const auto& fy : books.years) {
    for (const auto& [account, list] : fy.registers) {
      bool missing = false;
      for (uint8_t m : fy.missingRegisters) missing |= m == account;
      if (!missing) records += static_cast<int64_t>(list.size());
    }
  }
  std::string text = "tbgen: wrote a version-" + std::to_string(options.dataVersion) +
                     " installation in " + options.outDir + ": " + std::to_string(records) +
                     " register records in " + std::to_string(books.years.size()) +
                     (books.years.size() == 1 ? " fiscal year from " : " fiscal years from ") +
                     std::to_string(options.firstYear) + "\n";
  for (const std::string& fault : books.faultsAdded) text += "  fault: " + fault + "\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tb::gen;
  const ParsedCommand command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Every case but kGenerate returns before any books are made, so help, version and bad usage
  // write no installation.
  switch (command.action) {
    case ParsedCommand::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case ParsedCommand::kVersion:
      std::printf("tbgen %s\n", TB_VERSION);
      return 0;
    case ParsedCommand::kBadUsage:
      std::fprintf(stderr, "tbgen: %s\nTry 'tbgen --help'.\n", command.error.c_str());
      // Status 2 sets bad usage apart from a failed write, which gives 1, as HelpText promises.
      return 2;
    case ParsedCommand::kGenerate:
      break;
  }
  try {
    const Books books = GenerateBooks(command.options);
    WriteInstallation(command.options, books);
    // Reached only when WriteInstallation has returned without a WriteError. --quiet silences this
    // report alone; errors still go to stderr.
    if (!command.options.quiet) std::fputs(Summary(command.options, books).c_str(), stdout);
  } catch (const WriteError& e) {
    // PrepareRoot gives its reason in why; FullPath leaves it empty, and then the result code is
    // shown instead.
    const std::string why =
        e.why.empty() ? "cannot be written (result code " + std::to_string(e.code) + ")" : e.why;
    std::fprintf(stderr, "tbgen: %s: %s\n", e.path.c_str(), why.c_str());
    return 1;
  }
  return 0;
}
