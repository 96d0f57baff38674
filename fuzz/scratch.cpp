/*
 * Holds the process's one temporary directory in a function-local static, so whichever call comes
 * first creates and enters it.
 */
#include "fuzz/scratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/testing/temp_dir.h"

namespace tb::fuzz {

namespace {

TempDir& Scratch() {
  static const std::unique_ptr<TempDir> dir = std::make_unique<TempDir>(TempDir::Enter::kYes);
  return *dir;
}

}  // namespace

const std::string& ScratchDir() { return Scratch().Path(); }

void ClearScratch() {
  // Removes the entries but keeps the directory, whose path stays valid for the next input.
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir())) {
    std::filesystem::remove_all(entry.path());
  }
}

std::string WriteScratchFile(std::string_view relative, std::string_view bytes) {
  const std::string path = Scratch().PathOf(relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFileBytes(path, bytes);
  return path;
}

void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  // Abort runs no destructors, so the failing input's scratch files stay.
  std::abort();
}

}  // namespace tb::fuzz
