/*
 * Performs the swap as a list of renames and can run that list backwards. MovesOf fixes the order,
 * the journal stores it as one tab-separated line per move, and SwapIn and UndoStoppedSwap both
 * hold signals back while they move folders. A journal on disk marks a swap as unfinished: it is
 * written before the first rename and removed after the last, and the undo looks at the folders
 * themselves to tell which moves took place.
 */
#include "tools/tbupgrade/swap.h"

#include <signal.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/host_tree.h"
#include "platform/join_path.h"

namespace tb::upgrade {

namespace {

using Move = std::pair<std::string, std::string>;

// An original must give up its name before the staged copy can take it, so the order within a pair
// is fixed; two roots give four moves.
std::vector<Move> MovesOf(const Layout& layout) {
  std::vector<Move> moves;
  for (const Root& root : layout.roots) {
    moves.emplace_back(root.original, root.backup);
    moves.emplace_back(root.staged, root.original);
  }
  return moves;
}

std::string JournalText(const std::vector<Move>& moves) {
  std::string text;
  for (const auto& [from, to] : moves) text += from + "\t" + to + "\n";
  return text;
}

std::vector<Move> ReadJournal(const std::string& path) {
  std::ifstream in(path);
  std::vector<Move> moves;
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) moves.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return moves;
}

// Holds back the signals of the terminal and of kill's default while alive.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  // Restores the earlier mask, so a held signal is delivered now unless it was already blocked
  // before.
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

std::string SwapIn(const Layout& layout) {
  const std::vector<Move> moves = MovesOf(layout);
  const std::string journal = JoinPath(layout.staging, kJournalName);
  HeldSignals held;
  if (std::string failure = WriteTextDurably(journal, JournalText(moves)); !failure.empty()) {
    return failure;
  }
  for (const auto& [from, to] : moves) {
    if (std::string failure = RenameDurably(from, to); !failure.empty()) return failure;
  }
  // Removing the journal makes the swap final; from here on an undo finds nothing to move back.
  if (std::string failure = RemoveTree(journal); !failure.empty()) return failure;
  // The staging folders hold only what the run left beside the books (its views, report and
  // program output): a failure to remove them is no failure of the swap.
  for (const Root& root : layout.roots) (void)RemoveTree(root.staging);
  return "";
}

std::string UndoStoppedSwap(const std::string& path, std::string& done) {
  // The folder that was swapped may lie above `path`: for /b/TB/DATA the second turn looks beside
  // /b/TB.
  for (std::string dir = path;; dir = HostParent(dir)) {
    const std::string journal = JoinPath(JoinPath(HostParent(dir), kStagingName), kJournalName);
    if (HostPathExists(journal)) {
      HeldSignals held;
      std::vector<Move> moves = ReadJournal(journal);
      // Reverse order moves the converted copy off an original's name before the backup returns to
      // it.
      for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        // A move counts as done only if its target exists and its source does not. After a stop
        // behind the first of four moves, the later three are skipped and just the backup goes
        // back; an undo that itself stopped can be repeated the same way.
        if (!HostPathExists(it->second) || HostPathExists(it->first)) continue;
        if (std::string failure = RenameDurably(it->second, it->first); !failure.empty()) {
          return failure;
        }
        done += "  " + it->second + " moved back to " + it->first + "\n";
      }
      return RemoveTree(journal);
    }
    if (dir == "/") return "";
  }
}

}  // namespace tb::upgrade
