/*
 * Upgrades the books by converting a staged copy and renaming it into place only after it has
 * passed comparison and check. RunTbUpgrade turns the arguments into an Upgrade, whose Run goes
 * through undoing a stopped swap, planning, census, Stage, Convert and Finish. The order matters:
 * Run fills the layout, the census and the saved config text that the later steps read. Helpers
 * report failure as a non-empty string, which the steps turn into an exit code and a message.
 */
#include "tools/tbupgrade/tbupgrade.h"

#include <ctime>
#include <optional>

#include "platform/host_tree.h"
#include "platform/join_path.h"
#include "tools/tbupgrade/books_files.h"
#include "tools/tbupgrade/census.h"
#include "tools/tbupgrade/config_fixes.h"
#include "tools/tbupgrade/conversion_steps.h"
#include "tools/tbupgrade/layout.h"
#include "tools/tbupgrade/options.h"
#include "tools/tbupgrade/progress.h"
#include "tools/tbupgrade/swap.h"
#include "tools/tbupgrade/verify.h"

namespace tb::upgrade {

namespace {

// upgrade23 takes a data directory of at most this many characters.
constexpr size_t kDataPathWidth = 66;

// Printable ASCII: what can be typed into upgrade23's field as it stands.
bool IsPlainText(const std::string& text) {
  // Bytes of 0x80 and above fail the upper bound, so a UTF-8 "é" (C3 A9) is refused; an empty text
  // passes.
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Local time to the second, 15 characters such as 20240601-093000, which fit the buffer with their
// terminator.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// One run of tbupgrade: its layout, the census of the books and where it reports.
class Upgrade {
 public:
  Upgrade(const Options& options, const std::string& programDir, bool terminal, std::ostream& out,
          std::ostream& err)
      : options_(options), programDir_(programDir), terminal_(terminal), out_(out), err_(err) {}

  int Run();

 private:
  int Fail(const std::string& step, const std::string& said);
  int Refuse(const std::string& why);
  std::string ClearStaleStaging();
  std::string Stage();
  std::optional<int> Convert(Progress& progress);
  int Finish(Progress& progress);
  int StepCount() const;

  Options options_;
  std::string programDir_;
  bool terminal_;
  // Both streams belong to the caller and must outlive the run.
  std::ostream& out_;
  std::ostream& err_;
  // Empty until Run has planned it; Fail reads its staging path, so earlier stops go through
  // Refuse.
  Layout layout_;
  Census census_;
  // The config file's text, read before any conversion, for Convert to restore the phone settings
  // from.
  std::string originalConfig_;
};

// For stops before anything is staged: there is no step to name and no copy to point to.
int Upgrade::Refuse(const std::string& why) {
  err_ << "tbupgrade: " << why << "\n";
  return kUpgradeFailed;
}

int Upgrade::Fail(const std::string& step, const std::string& said) {
  // Flushed first, so that progress already written appears before the error when both streams
  // reach one terminal; the newline then leaves the bar's line.
  out_ << std::flush;
  if (terminal_) out_ << "\n";
  err_ << "tbupgrade: the step \"" << step << "\" failed; the original books are untouched.\n";
  // Printed as it stands: callers passing a one-line failure add the indent and the newline
  // themselves.
  if (!said.empty()) err_ << "What it said:\n" << said;
  if (HostPathExists(layout_.staging)) err_ << "The staging copy is in " << layout_.staging << "\n";
  return kUpgradeFailed;
}

// A staging folder of an earlier run is never used again: it is removed, after any swap it
// was in the middle of has been undone. A folder of that name that tbupgrade did not make is
// left alone and stops the run, unless it is empty (a run stopped before it wrote its marker).
std::string Upgrade::ClearStaleStaging() {
  for (const Root& root : layout_.roots) {
    if (!HostPathExists(root.staging)) continue;
    if (!HostPathExists(JoinPath(root.staging, kMarkerName)) &&
        !HostDirectoryIsEmpty(root.staging)) {
      return root.staging + " is there and was not made by tbupgrade; move it away first";
    }
    if (std::string failure = RemoveTree(root.staging); !failure.empty()) return failure;
  }
  return "";
}

std::string Upgrade::Stage() {
  if (std::string failure = ClearStaleStaging(); !failure.empty()) return failure;
  for (const Root& root : layout_.roots) {
    // The clearing has removed older folders, so one found here was made for an earlier root in
    // this loop, and roots can share it.
    if (!HostPathExists(root.staging)) {
      if (std::string failure = MakeHostDirectory(root.staging); !failure.empty()) return failure;
      // The marker goes in before the copy, so that a run stopped halfway leaves a folder the next
      // run recognises as its own and may remove.
      if (std::string failure = WriteTextDurably(JoinPath(root.staging, kMarkerName),
                                                 "A staging folder of tbupgrade.\n");
          !failure.empty()) {
        return failure;
      }
    }
    // The swap works by renames, which cannot cross file systems; checking here stops the run
    // before the long copy.
    if (HostDevice(root.staging) != HostDevice(root.original)) {
      return root.staging + " is on another file system than " + root.original;
    }
    if (std::string failure = CopyTreeDurably(root.original, root.staged); !failure.empty()) {
      return failure;
    }
  }
  return "";
}

// Must match the Begin calls: the copy, one per version-2 year, upgrade34 if wanted, and the final
// comparison. Three such years going to version 4 give 1 + 3 + 1 + 1 = 6.
int Upgrade::StepCount() const {
  const size_t years = census_.YearsIn(2).size();
  return static_cast<int>(1 + years + (options_.toVersion == 4 ? 1 : 0) + 1);
}

// The conversions of the staged copy; a failure's exit code, or nothing when all completed.
std::optional<int> Upgrade::Convert(Progress& progress) {
  const std::vector<int> years = census_.YearsIn(2);
  for (size_t i = 0; i < years.size(); ++i) {
    progress.Begin("upgrade23, year " + std::to_string(years[i]));
    // The phone directory and the reminders are converted once, in the last run, so that the
    // phone directory's settings that run writes into TB.CFG are the ones that stay.
    const bool last = i + 1 == years.size();
    const Answers answers{last && census_.phoneInVersion2, last && census_.remindersInVersion2};
    if (auto failure = RunUpgrade23(programDir_, layout_, years[i], census_, answers)) {
      return Fail("upgrade23, year " + std::to_string(years[i]), failure->said);
    }
  }
  // Here no run was told to convert the phone directory, yet upgrade23 has worked on a TB.CFG that
  // was already in version 3, so its phone settings are taken from the text saved before the copy.
  if (!years.empty() && !census_.phoneInVersion2 && census_.configVersion == 3) {
    if (std::string failure = KeepPhoneSettings(layout_.stagedInstall, originalConfig_);
        !failure.empty()) {
      return Fail("upgrade23", "  " + failure + "\n");
    }
  }
  if (options_.toVersion == 4) {
    progress.Begin("upgrade34");
    if (auto failure = RunUpgrade34(programDir_, layout_, census_)) {
      return Fail("upgrade34", failure->said);
    }
  }
  // Comes after the converters, as upgrade23 is given the staging path; the books will live in
  // dataDir once swapped in.
  if (std::string failure =
          PointConfigAt(layout_.stagedInstall, layout_.stagedData, layout_.dataDir);
      !failure.empty()) {
    return Fail("TB.CFG", "  " + failure + "\n");
  }
  return std::nullopt;
}

int Upgrade::Finish(Progress& progress) {
  progress.Begin("compare and check");
  if (std::string failure = MakeViews(layout_); !failure.empty()) {
    return Fail("compare", "  " + failure + "\n");
  }
  const Verdict verdict = VerifyConversion(layout_);
  const std::string reportPath = JoinPath(layout_.staging, kReportName);
  // Written before the verdict is looked at, so that a failed comparison leaves its report too. A
  // failed write does not stop the run.
  const std::string written = WriteTextDurably(reportPath, verdict.report);
  progress.End();
  out_ << verdict.report;
  // The gate before the swap: past this point the copy has passed both comparison and check.
  if (!verdict.sound) {
    return Fail(verdict.step,
                verdict.said + (written.empty() ? "  (the report: " + reportPath + ")\n"
                                                : "  " + written + "\n"));
  }
  if (options_.dryRun) {
    out_ << "\nDry run: the books passed. Nothing of the original was changed.\n"
         << "The converted copy: " << layout_.stagedInstall << " and " << layout_.stagedData
         << "\nThe report: " << reportPath << "\n";
    return kUpgradeOk;
  }
  if (std::string failure = SwapIn(layout_); !failure.empty()) {
    // Whatever had moved goes back at once, as the next run would put it back.
    std::string undone;
    const std::string undoFailure = UndoStoppedSwap(layout_.roots.front().original, undone);
    // Fail says the originals are untouched, which holds again only once the undo has worked;
    // otherwise the message below names the journal instead.
    if (undoFailure.empty()) return Fail("swap", "  " + failure + "\n");
    err_ << "tbupgrade: the swap stopped: " << failure
         << "\nand could not be undone: " << undoFailure << "\nThe journal "
         << JoinPath(layout_.staging, kJournalName)
         << " lists the renames; run tbupgrade again to put the originals back.\n";
    return kUpgradeFailed;
  }
  out_ << "\nThe books are now in version " << options_.toVersion << ".\n";
  for (const Root& root : layout_.roots) {
    out_ << "The original " << root.original << " is kept as " << root.backup << "\n";
  }
  return kUpgradeOk;
}

int Upgrade::Run() {
  std::string undone;
  // Comes before planning and the census, since a stopped swap may have left the original folders
  // under other names.
  if (std::string failure = UndoStoppedSwap(HostAbsolute(options_.installDir), undone);
      !failure.empty()) {
    return Refuse("an earlier swap that stopped cannot be undone: " + failure);
  }
  if (!undone.empty()) out_ << "An earlier run stopped during its swap; undone:\n" << undone;
  std::string error;
  layout_ = PlanLayout(options_.installDir, options_.dataDir, Stamp(), error);
  if (!error.empty()) return Refuse(error);
  // Checked before anything is copied: a path of 66 characters passes, one of 67 is refused.
  if (layout_.stagedData.size() > kDataPathWidth || !IsPlainText(layout_.stagedData)) {
    return Refuse("upgrade23 is given the staging copy of the data directory, " +
                  layout_.stagedData + ", as typed keys: it takes at most " +
                  std::to_string(kDataPathWidth) + " characters of plain ASCII");
  }
  census_ = TakeCensus(layout_.installDir, layout_.dataDir);
  originalConfig_ = ReadSmallFile(layout_.installDir, kConfigFileName);
  if (census_.years.empty()) return Refuse(layout_.dataDir + " holds no fiscal-year directory");
  // The config counts as well as the years: with all years in version 3 but a version-2 config, an
  // upgrade to 3 still goes ahead. For target 3, a config of version 3 or 4 is enough.
  if (!census_.HasYearBelow(options_.toVersion) &&
      census_.configVersion >= std::min(options_.toVersion, 4)) {
    out_ << "The books in " << layout_.dataDir << " are already in version " << options_.toVersion
         << (options_.toVersion == 3 ? " or later" : "") << "; nothing was changed.\n";
    return kUpgradeOk;
  }
  if (!census_.YearsIn(2).empty() && census_.configVersion == 4) {
    return Refuse("fiscal years in version 2 beside a version-4 TB.CFG: upgrade23 cannot read it");
  }
  // The step count needs the census, so progress starts only here.
  Progress progress(out_, terminal_, StepCount());
  progress.Begin("copy to " + layout_.staging);
  if (std::string failure = Stage(); !failure.empty()) return Fail("copy", "  " + failure + "\n");
  // A value is the exit code of a failure already reported; nothing means go on.
  if (auto failed = Convert(progress)) return *failed;
  return Finish(progress);
}

}  // namespace

int RunTbUpgrade(const std::vector<std::string>& args, const std::string& programDir, bool terminal,
                 std::ostream& out, std::ostream& err) {
  // Help comes before version, and both before a parse error, so they answer even when no options
  // came out.
  const ParsedOptions parsed = ParseOptions(args);
  if (parsed.help) {
    out << HelpText();
    return kUpgradeOk;
  }
  if (parsed.version) {
    out << "tbupgrade " << TB_VERSION << "\n";
    return kUpgradeOk;
  }
  if (!parsed.options) {
    err << "tbupgrade: " << parsed.error << "\nTry 'tbupgrade --help'.\n";
    return kUpgradeUsage;
  }
  return Upgrade(*parsed.options, programDir, terminal, out, err).Run();
}

}  // namespace tb::upgrade
