// Where an upgrade works: the installation and data directories, the folders that are copied
// and swapped as a whole (the roots), and the staging, backup and view names beside them.
#pragma once

#include <string>
#include <vector>

namespace tb::upgrade {

// One folder that is copied, converted and swapped as a whole.
struct Root {
  std::string original;  // the user's folder
  std::string staging;   // the staging folder beside it (tbupgrade-staging)
  std::string staged;    // the copy in the staging folder
  std::string backup;    // the name the original takes at the swap
};

struct Layout {
  std::string installDir;   // absolute, holding TB.EXE
  std::string dataDir;      // absolute, holding the fiscal-year directories
  std::vector<Root> roots;  // one when one directory holds the other, else two
  std::string staging;      // the first root's staging folder: marker, journal, report, views
  std::string stagedInstall;
  std::string stagedData;
  std::string before;  // a view of the original: before/TB and before/DATA link to it
  std::string after;   // the same of the converted copy
};

inline constexpr const char* kStagingName = "tbupgrade-staging";
inline constexpr const char* kMarkerName = "TBUPGRADE.RUN";
inline constexpr const char* kJournalName = "SWAP.JNL";
inline constexpr const char* kReportName = "REPORT.TXT";

// The layout of an upgrade of `installDir` with the data in `dataDir` (empty: the DataPath of
// the installation's TB.CFG), with backup names dated `stamp` (YYYYMMDD-HHMMSS). On failure
// `error` says why and the layout is not to be used.
Layout PlanLayout(const std::string& installDir, const std::string& dataDir,
                  const std::string& stamp, std::string& error);

// The DataPath of the TB.CFG in `installDir` (version 3 or 4) as a host directory, or empty.
std::string ConfiguredDataDir(const std::string& installDir);

// `path` below `root` (or equal to it): the part after `root`, else nothing.
bool IsWithin(const std::string& path, const std::string& root, std::string& rest);

}  // namespace tb::upgrade
