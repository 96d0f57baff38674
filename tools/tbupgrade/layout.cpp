/*
 * Works out the paths an upgrade will use. PlanLayout makes the two directories absolute, picks
 * one or two root folders that cover them, and derives the staged, backup and view paths from
 * those roots. The staged path of a directory is its root's copy plus the part of the path below
 * the root, which IsWithin supplies. A failure sets `error` and returns the layout partly filled.
 */
#include "tools/tbupgrade/layout.h"

#include <cstring>

#include "data/control_config.h"
#include "platform/dos_path.h"
#include "platform/host_tree.h"
#include "platform/join_path.h"
#include "platform/result_codes.h"
#include "tools/tbupgrade/books_files.h"

namespace tb::upgrade {

namespace {

std::string Name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

Root RootOf(const std::string& original, const std::string& stamp) {
  Root root;
  root.original = original;
  root.staging = JoinPath(HostParent(original), kStagingName);
  root.staged = JoinPath(root.staging, Name(original));
  root.backup = original + ".backup-" + stamp;
  // A backup name already taken gets -2, then -3 and so on, until a free one is found, so an
  // earlier backup keeps its name.
  for (int n = 2; HostPathExists(root.backup); ++n) {
    root.backup = original + ".backup-" + stamp + "-" + std::to_string(n);
  }
  return root;
}

// The copy of `path` (inside `root.original`) in the staging folder.
std::string StagedPath(const Root& root, const std::string& path) {
  std::string rest;
  // The result can be ignored: PlanLayout passes only a path that its root equals or holds.
  IsWithin(path, root.original, rest);
  return root.staged + rest;
}

}  // namespace

// The slash in the prefix keeps /b/TB2 out of /b/TB. On a match below the root `rest` keeps its
// leading slash, /b/TB/DATA giving /DATA, so it can be appended to another folder; on a mismatch
// it is not touched.
bool IsWithin(const std::string& path, const std::string& root, std::string& rest) {
  if (path == root) {
    rest.clear();
    return true;
  }
  const std::string prefix = root == "/" ? root : root + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  rest = path.substr(prefix.size() - 1);
  return true;
}

std::string ConfiguredDataDir(const std::string& installDir) {
  const std::string bytes = ReadSmallFile(installDir, kConfigFileName);
  std::string path;
  if (bytes.size() == sizeof(ConfigV3)) {
    ConfigV3 config;
    std::memcpy(&config, bytes.data(), sizeof config);
    path = config.DataPath.Str();
  } else if (bytes.size() == sizeof(ConfigV4)) {
    ConfigV4 config;
    std::memcpy(&config, bytes.data(), sizeof config);
    path = config.DataPath.Str();
  }
  while (!path.empty() && path.back() == ' ') path.pop_back();
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // The text is a DOS path (upgrade23 upper-cases it): resolved as the programs resolve it.
  ResolvedPath resolved;
  if (path.empty() || path[0] != '/' || ResolveDosPath(path, resolved) != kOk || !resolved.exists) {
    return "";
  }
  return HostAbsolute(resolved.Host());
}

Layout PlanLayout(const std::string& installDir, const std::string& dataDir,
                  const std::string& stamp, std::string& error) {
  Layout layout;
  layout.installDir = HostAbsolute(installDir);
  if (!HostIsDirectory(layout.installDir)) {
    error = installDir + " is no directory";
    return layout;
  }
  if (!HasEntry(layout.installDir, kProgramFileName)) {
    error = "Cannot find TB file: " + layout.installDir + " holds no TB.EXE";
    return layout;
  }
  layout.dataDir = dataDir.empty() ? ConfiguredDataDir(layout.installDir) : HostAbsolute(dataDir);
  if (layout.dataDir.empty()) {
    error = layout.installDir +
            " holds no TB.CFG that names an existing data directory; give it "
            "as DATA_DIR";
    return layout;
  }
  if (!HostIsDirectory(layout.dataDir)) {
    error = "the data directory " + layout.dataDir + " is no directory";
    return layout;
  }
  std::string rest;
  // The outer directory becomes the single root, since renaming it carries the inner one along;
  // equal directories take this branch too. With /b/TB and /b/TB/DATA the root is /b/TB and the
  // staged data is /b/tbupgrade-staging/TB/DATA.
  if (IsWithin(layout.dataDir, layout.installDir, rest)) {
    layout.roots = {RootOf(layout.installDir, stamp)};
  } else if (IsWithin(layout.installDir, layout.dataDir, rest)) {
    layout.roots = {RootOf(layout.dataDir, stamp)};
  } else {
    layout.roots = {RootOf(layout.installDir, stamp), RootOf(layout.dataDir, stamp)};
  }
  for (const Root& root : layout.roots) {
    if (root.original == "/") {
      error = "tbupgrade cannot swap the root directory";
      return layout;
    }
  }
  // With one root, front and back are the same element; with two, the installation is first and
  // the data last.
  const Root& dataRoot = layout.roots.back();
  layout.stagedInstall = StagedPath(layout.roots.front(), layout.installDir);
  layout.stagedData = StagedPath(dataRoot, layout.dataDir);
  layout.staging = layout.roots.front().staging;
  layout.before = JoinPath(layout.staging, "before");
  layout.after = JoinPath(layout.staging, "after");
  return layout;
}

}  // namespace tb::upgrade
