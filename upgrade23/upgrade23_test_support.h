// For the converter tests: a fresh run in a fresh directory, files made from records, and the
// message area after a stop.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/bcd10.h"
#include "data/real6.h"
#include "platform/program_stop.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"
#include "tui/test_support.h"
#include "upgrade23/run_state.h"

namespace tb::testing23 {

template <typename Rec>
std::string Bytes(const Rec& rec) {
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// The records one after the other, as a file holds them.
template <typename Rec>
std::string FileOf(const std::vector<Rec>& records) {
  std::string bytes;
  for (const Rec& rec : records) bytes += Bytes(rec);
  return bytes;
}

// A record of `length` bytes holding `rec` at its start, zeros after it.
template <typename Rec>
std::string Padded(const Rec& rec, size_t length) {
  std::string bytes = Bytes(rec);
  bytes.resize(length, '\0');
  return bytes;
}

// The exact Bcd10 of cents / 100.
inline Bcd10 Cents(int64_t cents) {
  Bcd10 out;
  if (cents == 0) return out;
  const bool negative = cents < 0;
  const std::string digits = std::to_string(negative ? -cents : cents);
  out.bytes[0] = static_cast<uint8_t>((61 + digits.size()) | (negative ? 0x80 : 0));
  for (size_t i = 0; i < digits.size(); ++i) {
    const auto digit = static_cast<uint8_t>(digits[i] - '0');
    out.bytes[9 - i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : digit);
  }
  return out;
}
inline Real6 CentsReal(int64_t cents) {
  return Real6::FromDouble(static_cast<double>(cents) / 100.0);
}

template <int N>
CountedString<N> Text(std::string_view text) {
  CountedString<N> s;
  s.Assign(text);
  return s;
}

// Each test runs in a new directory that is also the data directory, with the screen library
// started and a fresh run state for the fiscal year 1989.
class ConverterTest : public ::testing::Test {
 protected:
  ConverterTest() : dir_(TempDir::Enter::kYes) {}
  void SetUp() override {
    StartScreenLibraryForTest();
    ClearFileFaults();
    ResetRun23();
    Run23().fiscalYear = 1989;
    Run23().config.DataPath.Assign(dir_.Path() + "/");
    Run23().dataDir = dir_.Path() + "/";
  }
  void TearDown() override {
    ClearFileFaults();
    ResetRun23();
  }

  std::string Path(std::string_view name) const { return dir_.PathOf(name); }
  void Write(std::string_view name, const std::string& bytes) const {
    WriteFileBytes(Path(name), bytes);
  }
  std::string Read(std::string_view name) const { return ReadFileBytes(Path(name)); }
  bool Exists(std::string_view name) const { return FileExists(Path(name)); }
  static bool FileExists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;  // the host's own test, not the kit's
  }

  // Runs `step`, which must end the run; returns the two message rows it left.
  static std::string Stopped(const std::function<void()>& step) {
    try {
      step();
    } catch (const ProgramStop&) {
      return Trimmed(RowText(24)) + "|" + Trimmed(RowText(25));
    }
    ADD_FAILURE() << "the step did not stop the run";
    return {};
  }
  static std::string Trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }

 private:
  TempDir dir_;
};

}  // namespace tb::testing23
