#include "fuzz/sample_books.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "fuzz/scratch.h"
#include "platform/testing/temp_dir.h"
#include "tools/tbgen/books.h"
#include "tools/tbgen/installation.h"

namespace tb::fuzz {

namespace {

struct Sample {
  std::unique_ptr<TempDir> dir;
  std::vector<std::string> files;  // relative to dir, sorted
};

Sample WriteSample(int version, bool withFaults) {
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
  for (const auto& entry : std::filesystem::recursive_directory_iterator(options.outDir)) {
    if (entry.is_regular_file()) {
      sample.files.push_back(std::filesystem::relative(entry.path(), options.outDir).string());
    }
  }
  std::sort(sample.files.begin(), sample.files.end());
  return sample;
}

const Sample& SampleOf(int version, bool withFaults) {
  static std::map<std::pair<int, bool>, Sample> samples;
  auto found = samples.find({version, withFaults});
  if (found == samples.end()) {
    found = samples.emplace(std::pair{version, withFaults}, WriteSample(version, withFaults)).first;
  }
  return found->second;
}

}  // namespace

SampleBooks CopySampleBooks(int version, bool withFaults, uint8_t fileChoice,
                            std::string_view bytes) {
  const Sample& sample = SampleOf(version, withFaults);
  ClearScratch();
  std::filesystem::copy(sample.dir->Path(), ScratchDir(), std::filesystem::copy_options::recursive);
  SampleBooks books;
  books.tbDir = ScratchDir() + "/" + gen::kProgramDirName;
  books.dataDir = ScratchDir() + "/" + gen::kDataDirName;
  books.replaced = sample.files[fileChoice % sample.files.size()];
  WriteScratchFile(books.replaced, bytes);
  return books;
}

}  // namespace tb::fuzz
