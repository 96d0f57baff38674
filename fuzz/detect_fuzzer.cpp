// tbdump's detection of a file's kind and version on any first bytes. The first input byte names
// the file, the second gives the version asked for (--data-version) and the one its directory
// tells, the next four how far the file goes on past its first 512 bytes; the rest is its first
// bytes. A version is told with the record length to read it in, or not told and said why; a
// size that marks a version is never read as another.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/control_config.h"
#include "fuzz/file_names.h"
#include "fuzz/scratch.h"
#include "tools/tbdump/detect.h"
#include "tools/tbdump/file_kind.h"

namespace {

constexpr size_t kHeadBytes = 512;

bool OneOf(const tb::dump::FileKind& kind, const tb::dump::Layout* layout) {
  for (const tb::dump::Layout& l : kind.layouts) {
    if (&l == layout) return true;
  }
  return false;
}

// The version-3 and -4 control files and TB.CFG: their size is their version.
bool SizeIsVersion(const tb::dump::FileKind& kind, const tb::dump::Layout& layout) {
  return kind.family == tb::dump::Family::kConfig ||
         (kind.family == tb::dump::Family::kControl && layout.version != 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::fuzz::InputBytes input(tb::fuzz::AsText(data, size));
  const std::optional<tb::dump::FileKind> kind =
      tb::dump::KindFromName(tb::fuzz::DataFileName(input.Byte()));
  if (!kind) tb::fuzz::Broken("a data file's name that tbdump does not know");
  const uint8_t versions = input.Byte();
  const int forced = versions % 5 < 2 ? 0 : versions % 5;
  const int directory = versions / 5 % 5;
  uint64_t more = 0;
  for (int i = 0; i < 4; ++i) more = more << 8 | input.Byte();
  const std::string_view rest = input.Rest().substr(0, kHeadBytes);
  const std::vector<uint8_t> head(rest.begin(), rest.end());
  const uint64_t bytes = head.size() + (head.size() == kHeadBytes ? more : 0);

  const tb::dump::Detection d = tb::dump::DetectLayoutOf(*kind, head, bytes, forced, directory);
  if (d.layout == nullptr) {
    if (d.error.empty()) tb::fuzz::Broken("a version not told, without saying why");
    return 0;
  }
  if (!OneOf(*kind, d.layout)) tb::fuzz::Broken("a layout of another kind of file");
  if (d.recordLength == 0) tb::fuzz::Broken("a version told without a record length");
  if (forced != 0 && d.layout->version != forced) tb::fuzz::Broken("not the version asked for");
  if (forced == 0 && SizeIsVersion(*kind, *d.layout) && bytes != d.recordLength) {
    tb::fuzz::Broken("a size that marks no version read as one");
  }
  return 0;
}
