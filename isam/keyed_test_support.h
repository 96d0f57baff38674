// What the keyed-file tests share: a fresh scratch directory as the current directory, a fresh
// layer whose error box is recorded instead of drawn, a virtual clock, and byte helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "isam/keyed_format.h"
#include "isam/keyed_layer.h"
#include "platform/clock.h"
#include "platform/program_stop.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/temp_dir.h"

namespace tb::test {

inline std::string Le32(int32_t value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

// Record 0 of a keyed file.
inline std::string HeaderBytes(int32_t freeHead, int32_t freeCount, int32_t rootPage,
                               uint16_t recLen) {
  std::string bytes(recLen, '\0');
  HeaderToBytes({freeHead, freeCount, rootPage, recLen},
                std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

// A record of `recLen` bytes starting with `status`, then `fill`.
inline std::string RecordBytes(int32_t status, char fill, int recLen) {
  std::string bytes = Le32(status);
  bytes.resize(static_cast<size_t>(recLen), fill);
  return bytes;
}

class KeyedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<TempDir>(TempDir::Enter::kYes);
    UseVirtualClock(DateTime{1991, 3, 7, 4, 9, 5, 2, 0});
    ClearFileFaults();
    layer.Console.Tone = [this](uint32_t hz, uint32_t ms) { tones.emplace_back(hz, ms); };
    layer.Console.WriteAt = [this](int column, int row, std::string_view text, uint8_t attr) {
      boxRows[row] = {column, std::string(text), attr};
    };
    layer.Console.WaitForKey = [this] { ++keysWaited; };
    layer.Console.RestoreConsole = [this] { restored = keysWaited > 0; };
  }

  void TearDown() override {
    ClearFileFaults();
    UseHostClock();
    scratch_.reset();
  }

  // Runs `action`, which must stop the program with exit code 0; gives the status it stopped
  // with, or -1 when it did not stop.
  template <typename Action>
  int StatusOfStop(Action action) {
    try {
      action();
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exitCode, 0);
      return layer.KeyedStatus;
    }
    return -1;
  }

  static std::string FileBytes(const std::string& name) { return ReadFileBytes(name); }
  // The lines of KEYFILE.ERR without their CR LF ends; every line must end in CR LF.
  static std::vector<std::string> ErrorFileLines() {
    const std::string bytes = FileBytes("KEYFILE.ERR");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
  }

  struct BoxRow {
    int column = 0;
    std::string text;
    uint8_t attribute = 0;
  };

  KeyedLayer layer;
  std::vector<std::pair<uint32_t, uint32_t>> tones;
  std::map<int, BoxRow> boxRows;
  int keysWaited = 0;
  bool restored = false;

 private:
  std::unique_ptr<TempDir> scratch_;
};

}  // namespace tb::test
