/*
 * Moves control and configuration records between files and memory as raw byte images, so the
 * structs must match the file layouts exactly. The path overload of ReadControlV2 opens the file
 * and hands it to the overload for an open one, while both version-4 writers go through
 * ReplaceFileContent. Result codes pass up unchanged, and an earlier failure takes precedence over
 * a failing close.
 */
#include "data/control_files.h"

#include <cstring>

#include "platform/result_codes.h"

namespace tb {

namespace {

// Writes `count` bytes as the whole new content of the file at `path`, durable before the close.
int ReplaceFileContent(std::string_view path, const void* bytes, size_t count) {
  ByteFile file;
  if (int code = file.Create(path); code != kOk) return code;
  int code = file.Write(bytes, count);
  // Commit runs only after a successful write, so a write error keeps its own code; Close runs
  // either way.
  if (code == kOk) code = file.Commit();
  int closeCode = file.Close();
  return code != kOk ? code : closeCode;
}

}  // namespace

int ReadControlV2(RecordFile& file, ControlV2& control) {
  if (!file.IsOpen()) return kFileNotOpen;
  if (file.RecordLength() != kControlV2RecLen) return kInvalidAccessCode;
  if (int code = file.Seek(0); code != kOk) return code;
  // Holds the full 65-byte record; the struct takes 63 of them, so reading straight into `control`
  // would overrun it.
  uint8_t record[kControlV2RecLen];
  if (int code = file.Read(record); code != kOk) return code;
  std::memcpy(&control, record, sizeof(ControlV2));
  return kOk;
}

int ReadControlV2(std::string_view path, ControlV2& control) {
  RecordFile file;
  if (int code = file.Open(path, kControlV2RecLen); code != kOk) return code;
  int code = ReadControlV2(file, control);
  int closeCode = file.Close();
  return code != kOk ? code : closeCode;
}

int WriteControlV4(std::string_view path, const ControlV4& control) {
  return ReplaceFileContent(path, &control, sizeof(control));
}

int WriteConfigV4(std::string_view path, const ConfigV4& config) {
  return ReplaceFileContent(path, &config, sizeof(config));
}

}  // namespace tb
