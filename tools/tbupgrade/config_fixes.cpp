/*
 * Edits the staged TB.CFG through two entry points that share one pattern: read the whole file,
 * let its length pick the record type, overlay the bytes on that struct, change a few fields and
 * write the bytes back. A length that matches no accepted record is refused, so no copy into a
 * struct runs past the bytes read. Both return an empty string for success, which includes finding
 * nothing to change; the file is then not rewritten.
 */
#include "tools/tbupgrade/config_fixes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "data/control_config.h"
#include "platform/dos_path.h"
#include "tools/tbupgrade/books_files.h"

namespace tb::upgrade {

namespace {

bool IsUpperCased(const std::string& text) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

std::string UpperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// `path` with its leading `from` (in any case) replaced by `to` in the same case; unchanged when
// it does not start with `from`.
std::string Repointed(const std::string& path, const std::string& from, const std::string& to) {
  if (path.size() < from.size() || !EqualIgnoringCase(path.substr(0, from.size()), from)) {
    return path;
  }
  const std::string head = path.substr(0, from.size());
  const std::string rest = path.substr(from.size());
  // The match must end at a separator: with `from` /s/DATA, the path /s/DATA/X is repointed while
  // /s/DATA2 is left alone.
  if (!rest.empty() && rest[0] != '/' && rest[0] != '\\') return path;
  // A head equal to `from` says nothing about case, since `from` may itself be in capitals. Only a
  // head that differs from it and has no lower-case letter makes `to` upper-case.
  return (head != from && IsUpperCased(head) ? UpperCased(to) : to) + rest;
}

template <typename Config>
std::string Repoint(const std::string& installDir, std::string bytes, const std::string& from,
                    const std::string& to) {
  Config config;
  // Needs at least sizeof(Config) bytes; PointConfigAt picks Config by the exact size before
  // calling.
  std::memcpy(&config, bytes.data(), sizeof config);
  const std::string path = Repointed(config.DataPath.Str(), from, to);
  if (path == config.DataPath.Str()) return "";
  if (path.size() > sizeof(config.DataPath.chars)) {
    return "the data directory " + to + " is too long for TB.CFG";
  }
  // The bytes after the text keep the filler the program wrote there (blanks or zeros).
  const size_t oldLength = config.DataPath.Str().size();
  // Sampled before Assign changes the field; a text that fills the whole field leaves no byte to
  // sample, so a blank is used.
  const char filler =
      oldLength < config.DataPath.chars.size() ? config.DataPath.chars[oldLength] : ' ';
  config.DataPath.Assign(path);
  std::fill(config.DataPath.chars.begin() + static_cast<std::ptrdiff_t>(path.size()),
            config.DataPath.chars.end(), filler);
  std::memcpy(bytes.data(), &config, sizeof config);
  return RewriteFile(installDir, kConfigFileName, bytes);
}

}  // namespace

std::string PointConfigAt(const std::string& installDir, const std::string& stagedData,
                          const std::string& finalData) {
  const std::string bytes = ReadSmallFile(installDir, kConfigFileName);
  if (bytes.size() == sizeof(ConfigV3)) {
    return Repoint<ConfigV3>(installDir, bytes, stagedData, finalData);
  }
  if (bytes.size() == sizeof(ConfigV4)) {
    return Repoint<ConfigV4>(installDir, bytes, stagedData, finalData);
  }
  return "the staged TB.CFG cannot be read";
}

std::string KeepPhoneSettings(const std::string& installDir, const std::string& originalConfig) {
  const std::string bytes = ReadSmallFile(installDir, kConfigFileName);
  if (bytes.size() != sizeof(ConfigV3) || originalConfig.size() != sizeof(ConfigV3)) {
    return "the staged TB.CFG cannot be read";
  }
  ConfigV3 original;
  ConfigV3 config;
  std::memcpy(&original, originalConfig.data(), sizeof original);
  std::memcpy(&config, bytes.data(), sizeof config);
  config.PhonePrintMode = original.PhonePrintMode;
  config.PhonePrintFormat = original.PhonePrintFormat;
  config.EnvelopeLeftMargin = original.EnvelopeLeftMargin;
  config.EnvelopeTopMargin = original.EnvelopeTopMargin;
  std::string mended = bytes;
  std::memcpy(mended.data(), &config, sizeof config);
  return mended == bytes ? "" : RewriteFile(installDir, kConfigFileName, mended);
}

}  // namespace tb::upgrade
