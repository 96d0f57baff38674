// The record layouts of versions 2, 3 and 4 as tbdump reads them, on a file of any content. The
// first input byte names the file (and so its kind), the second how it is read: shown in the
// version its size tells or in version 2, 3 or 4 (low two bits), or looked at with --check or
// --summary as one file of a fiscal-year directory (bits 2 and 3). The rest is the file. Every
// reading ends with a status of tbdump's, never a crash, and a file shown as damaged is told why.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/file_names.h"
#include "fuzz/scratch.h"
#include "tools/tbdump/tbdump.h"

namespace {

std::vector<std::string> Arguments(uint8_t how, const std::string& dir, const std::string& file) {
  switch (how >> 2 & 3) {
    case 1:
      return {"--check", dir};
    case 2:
      return {"--summary", dir};
    case 3:
      return {"--summary", dir, "--json"};
    default:
      break;
  }
  const int version = how & 3;
  if (version == 0) return {file};
  return {"--data-version", std::to_string(version + 1), file};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const uint8_t nameChoice = input.Byte();
  const uint8_t how = input.Byte();
  const bool inYear =
      nameChoice % tb::fuzz::kDataFileNames.size() < tb::fuzz::kFirstDataDirectoryName;
  const std::string name(tb::fuzz::DataFileName(nameChoice));
  tb::fuzz::ClearScratch();
  const std::string file =
      tb::fuzz::WriteScratchFile(inYear ? "DATA/1989/" + name : "DATA/" + name, input.Rest());
  std::ostringstream out, err;
  const int status =
      tb::dump::RunTbdump(Arguments(how, tb::fuzz::ScratchDir() + "/DATA", file), out, err);
  if (status != tb::dump::kDumpOk && status != tb::dump::kDumpDamaged) {
    tb::fuzz::Broken("tbdump ended with a status of bad usage");
  }
  const bool shown = (how >> 2 & 3) == 0;
  if (shown && status == tb::dump::kDumpDamaged && err.str().empty()) {
    tb::fuzz::Broken("tbdump called a file damaged without saying why");
  }
  return 0;
}
