// Writing the CSV files into the folder the user names, never into the installation read.
#pragma once

#include <string>

namespace tb::exporter {

// Empty when `outDir` may be written (made when missing); else why not: it is, or lies in, the
// installation folder `installation`, or it is a file.
std::string PrepareOutputDir(const std::string& outDir, const std::string& installation);
// Writes `content` to `outDir`/`name` anew, durably; empty, or what failed.
std::string WriteOutputFile(const std::string& outDir, const std::string& name,
                            const std::string& content);

}  // namespace tb::exporter
