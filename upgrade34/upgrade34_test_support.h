// For the tests of upgrade34: a fresh run in a fresh temporary directory, the log read back, and
// the bytes of keyed files built by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "isam/keyed_layer.h"
#include "platform/fault_injection.h"
#include "platform/temp_dir.h"
#include "platform/test_backend.h"
#include "tui/message_area.h"
#include "tui/screen.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/keyed_sets.h"

namespace tb {

// Each test runs in its own empty directory with TB.LOG open in it, as after the driver's start.
class Upgrade34Test : public ::testing::Test {
 protected:
  Upgrade34Test() : dir_(TempDir::Enter::kYes) {
    ClearFileFaults();
    StartTestPlatform();
    InitScreen(LibraryCopy::kUpgrade34);
    InitMessageLine();
    ResetRun34();
    Run34().startDir = dir_.Path();
    PresetKeyedSets();
    InitKeyedFiles(Keyed34());
    Run34().logCreateResult = Run34().conversionLog.Create("TB.LOG");
  }
  ~Upgrade34Test() override {
    ClearFileFaults();
    ResetRun34();
  }

  // The log's lines so far (the log is closed for it), without their CR LF.
  std::vector<std::string> LogLines() {
    Run34().conversionLog.Close();
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(dir_.PathOf("TB.LOG"));
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "a log line without CR LF";
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::string Path(std::string_view relative) const { return dir_.PathOf(relative); }

  TempDir dir_;
};

inline bool FileExistsOnHost(const std::string& path) {
  try {
    ReadFileBytes(path);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

template <typename Rec>
std::string BytesOf(const Rec& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A keyed data file as the layer writes it: record 0 the header with an empty free chain, then
// the records (each exactly `recLen` bytes).
inline std::string KeyedFileBytes(uint16_t recLen, const std::vector<std::string>& records) {
  std::string header(recLen, '\0');
  const int32_t noFree = -1;
  std::memcpy(header.data(), &noFree, 4);
  std::memcpy(header.data() + 12, &recLen, 2);
  std::string bytes = header;
  for (const std::string& record : records) {
    EXPECT_EQ(record.size(), recLen);
    bytes += record;
  }
  return bytes;
}

inline const std::string kErrorBannerLine =
    "* * * * * * * * * * * * * * * * * * ERROR * * * * * * * * * * * * * * * * * * *";
inline const std::string kWarningBannerLine =
    std::string(34, '-') + " WARNING " + std::string(36, '-');

// The log lines of an error message: an empty line, the banner, the text.
inline std::vector<std::string> ErrorLines(const std::string& text) {
  return {"", kErrorBannerLine, text};
}

}  // namespace tb
