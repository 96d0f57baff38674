// The few files of the books that tbupgrade itself reads or mends, by their DOS names (any case).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tb::upgrade {

inline constexpr const char* kProgramFileName = "TB.EXE";
inline constexpr const char* kConfigFileName = "TB.CFG";

// Whether `dir` holds a file (not a directory) named `name` in any case.
bool HasEntry(const std::string& dir, const std::string& name);
// The size of that file, or nothing when it is not there or cannot be read.
std::optional<uint64_t> EntrySize(const std::string& dir, const std::string& name);
// Its bytes (at most 64 KiB are read), or empty when it is not there or cannot be read.
std::string ReadSmallFile(const std::string& dir, const std::string& name);
// Rewrites it with `bytes`, made durable; empty on success, else a message.
std::string RewriteFile(const std::string& dir, const std::string& name, const std::string& bytes);

}  // namespace tb::upgrade
