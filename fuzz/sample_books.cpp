/*
 * Generates each distinct sample installation at most once per process and keeps it in a temporary
 * directory of its own. For each input it copies the matching sample into the scratch directory
 * and overwrites one file there, so what a program does to its books never reaches the sample.
 * RunOnSampleBooks takes the paths that CopySampleBooks returned, and they hold only until the
 * scratch directory is next cleared.
 */
#include "fuzz/sample_books.h"

#include <stdlib.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "fuzz/scratch.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_backend.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/installation.h"

namespace tb::fuzz {

namespace {

struct Sample {
  // Held by pointer, so moving a Sample into the map leaves the directory object where it is.
  std::unique_ptr<TempDir> dir;
  std::vector<std::string> files;  // relative to dir, sorted
};

SampleBooks BooksAt(const std::string& root) {
  return {root + "/" + gen::kProgramDirName, root + "/" + gen::kDataDirName, ""};
}

Sample WriteSample(int version, bool withFaults, int stage, const SamplePreparation& prepare) {
  Sample sample{std::make_unique<TempDir>(), {}};
  gen::GenOptions options;
  options.dataVersion = version;
  options.seed = 1;
  options.outDir = sample.dir->Path();
  options.registers = 40;
  options.years = 1;
  options.faults = withFaults;
  options.quiet = true;
  gen::WriteInstallation(options, gen::GenerateBooks(options));
  // Runs before the files are listed, so files it adds or removes count in the choice.
  if (stage != 0) prepare(BooksAt(options.outDir), stage);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(options.outDir)) {
    if (entry.is_regular_file()) {
      sample.files.push_back(std::filesystem::relative(entry.path(), options.outDir).string());
    }
  }
  // Directory iteration has no fixed order; sorting makes the same input byte pick the same file
  // in every run.
  std::sort(sample.files.begin(), sample.files.end());
  return sample;
}

const Sample& SampleOf(int version, bool withFaults, int stage, const SamplePreparation& prepare) {
  static std::map<std::tuple<int, bool, int>, Sample> samples;
  // `prepare` is not part of the key: the first call for a stage decides what the sample holds.
  const std::tuple key{version, withFaults, stage};
  auto found = samples.find(key);
  if (found == samples.end()) {
    found = samples.emplace(key, WriteSample(version, withFaults, stage, prepare)).first;
  }
  return found->second;
}

// Copies the sample into the cleared scratch folder. libFuzzer's timer signal can interrupt the
// copy's system calls, so an interrupted copy is started again.
void CopyIntoScratch(const std::string& sampleDir) {
  for (int attempt = 1;; ++attempt) {
    // Clears what a broken-off attempt left, since the copy options would make existing files an
    // error.
    ClearScratch();
    std::error_code error;
    std::filesystem::copy(sampleDir, ScratchDir(), std::filesystem::copy_options::recursive, error);
    if (!error) return;
    if (error != std::errc::interrupted || attempt == 100) {
      throw std::filesystem::filesystem_error("cannot copy the sample books", sampleDir,
                                              ScratchDir(), error);
    }
  }
}

}  // namespace

SampleBooks CopySampleBooks(int version, std::string_view input, int stage,
                            const SamplePreparation& prepare) {
  InputBytes bytes(input);
  const uint8_t choice = bytes.Byte();
  const Sample& sample = SampleOf(version, (choice & 0x80) != 0, stage, prepare);
  CopyIntoScratch(sample.dir->Path());
  SampleBooks books = BooksAt(ScratchDir());
  // With 12 files, a first byte of 0x8F selects the faults sample and file 15 % 12 = 3.
  books.replaced = sample.files[(choice & 0x7F) % sample.files.size()];
  WriteScratchFile(books.replaced, bytes.Rest());
  return books;
}

int RunOnSampleBooks(const SampleBooks& books, std::string_view keys,
                     const std::function<void()>& program) {
  StartTestPlatform();
  setenv("TB", books.tbDir.c_str(), 1);
  if (SetCurrentDirectory(books.dataDir) != 0) Broken("no data directory");
  PushKeys(keys);
  int exitCode = 0;
  try {
    program();
  } catch (const ProgramStop& stop) {
    exitCode = stop.exitCode;
  } catch (const std::exception& e) {
    Broken(e.what());
  }
  (void)SetCurrentDirectory(ScratchDir());
  // Reached after a return or a ProgramStop; Broken aborts instead.
  return exitCode;
}

}  // namespace tb::fuzz
