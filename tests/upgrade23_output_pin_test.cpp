// upgrade23's output pinned byte for byte: a headless run on a tbgen year, every file of the
// installation after it and the final screen it prints, against the bytes the program gave
// before its record loops were made lean. The numbers below are sizes and FNV-1a hashes of those
// bytes; a change of any byte any user or later program could see changes one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/program_runs.h"

namespace tb::e2e {
namespace {

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x100000001b3;
  }
  return hash;
}

struct Pinned {
  size_t size;
  uint64_t hash;
  bool operator==(const Pinned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pinned& p) {
  return out << "{" << p.size << ", 0x" << std::hex << p.hash << std::dec << "}";
}

Pinned Pin(const std::string& bytes) { return {bytes.size(), Fnv1a(bytes)}; }

// TB.CFG holds the data directory, which is where the test happens to run: its field (a length
// byte and 67 characters from offset 1) is pinned as zeros.
std::string WithoutDataPath(std::string config) {
  if (config.size() >= 69) config.replace(1, 68, 68, '\0');
  return config;
}

// The books tbgen writes for the seed below (the same whichever compiler built it), with what the
// program made of them.
struct PinnedRun {
  Pinned books;                         // every file tbgen wrote, names and bytes
  std::map<std::string, Pinned> files;  // every file after the run
  Pinned screen;                        // what the run printed
};

const std::vector<PinnedRun>& PinnedRuns() {
  static const std::vector<PinnedRun> runs = {
      {{1594597, 0xd4f0465d5528065d},
       {
           {"DATA/1989/Account.001", {402990, 0xe700192abffb9a4c}},
           {"DATA/1989/Account.002", {61959, 0xa2d04ec68de220d6}},
           {"DATA/1989/Account.004", {53865, 0xa151d7eb763ed486}},
           {"DATA/1989/Account.007", {81909, 0x10ed6c8d9256c52f}},
           {"DATA/1989/Account.009", {51186, 0x7e70ebd34a9e044e}},
           {"DATA/1989/Account.012", {16245, 0x9a2cccbf3c176559}},
           {"DATA/1989/Account.015", {15846, 0x37eff42763010706}},
           {"DATA/1989/Account.020", {0, 0xcbf29ce484222325}},
           {"DATA/1989/Accounts.Fil", {480, 0x2ed261ba32873284}},
           {"DATA/1989/Bills.Fil", {611, 0xd59fde00ea7c71ff}},
           {"DATA/1989/Category.Fil", {1248, 0xd32282c2dd9b164}},
           {"DATA/1989/Control.Fil", {46, 0x4d7ce09ac9e3f07d}},
           {"DATA/1989/Summary.Fil", {5616, 0x65af3c0b056aa1d6}},
           {"DATA/1989/Summary.Tot", {432, 0x75867d1abe943845}},
           {"DATA/1990/Account.001", {456105, 0xa0a4d02eb8c45c97}},
           {"DATA/1990/Account.002", {72540, 0x9523c0fd2797fb50}},
           {"DATA/1990/Account.004", {61165, 0x6323d8b8ef698676}},
           {"DATA/1990/Account.007", {91520, 0x7dcac0a3e78bd76a}},
           {"DATA/1990/Account.009", {62010, 0xbc48a2b814bb4ea2}},
           {"DATA/1990/Account.012", {19110, 0x59dadb7142dd05b5}},
           {"DATA/1990/Account.015", {17550, 0x3e157b50a8d3470e}},
           {"DATA/1990/Account.020", {0, 0xcbf29ce484222325}},
           {"DATA/1990/Bills.Fil", {770, 0x970edd63dd275814}},
           {"DATA/1990/Codes.fil", {1040, 0x8a034329756e5703}},
           {"DATA/1990/Control.Fil", {780, 0x7c1a51c5f08baeee}},
           {"DATA/1990/Summary.Fil", {10320, 0x6e31e5709e98e93a}},
           {"DATA/TB.PH1", {768, 0x38ef4f2faf84278f}},
           {"DATA/TB.PH2", {6144, 0xc854107920487163}},
           {"DATA/TB.RMD", {768, 0xc4c2c2a920df3faa}},
           {"TB/TB.CFG", {322, 0xeb3bd9c414d87336}},
           {"TB/TB.EXE", {127, 0x75839021e661f631}},
       },
       {1071, 0xf52ded1f0717ab1a}},
  };
  return runs;
}

Pinned BooksPin(const std::map<std::string, std::string>& tree) {
  std::string all;
  for (const auto& [name, bytes] : tree) all += name + '\0' + bytes;
  return Pin(all);
}

TEST(Upgrade23OutputPinTest, HeadlessRunWritesTheSameBytesAndShowsTheSameFinalScreen) {
  TempDir root;
  const ProgramRun gen = GenerateBooks(
      root.Path(), {"--data-version", "2", "--seed", "7", "--years", "2", "--registers", "24000"});
  ASSERT_EQ(gen.exitCode, 0) << gen.output;
  const Pinned books = BooksPin(TreeBytes(root.Path()));
  const auto pinned = std::find_if(PinnedRuns().begin(), PinnedRuns().end(),
                                   [&](const PinnedRun& run) { return run.books == books; });
  ASSERT_NE(pinned, PinnedRuns().end()) << "tbgen wrote books with no pinned run: " << books;

  const ProgramRun run =
      RunProgram("upgrade23", {}, root.PathOf("DATA"), "\r1989\ryy", {{"TB", root.PathOf("TB")}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, Pinned> files;
  for (const auto& [name, bytes] : TreeBytes(root.Path())) {
    files[name] = Pin(name == "TB/TB.CFG" ? WithoutDataPath(bytes) : bytes);
  }
  EXPECT_EQ(files, pinned->files);
  EXPECT_EQ(Pin(WithoutClock(run.output)), pinned->screen) << run.output;
}

}  // namespace
}  // namespace tb::e2e
