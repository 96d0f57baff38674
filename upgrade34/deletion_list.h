// The version-3 files that a conversion deletes once their data stands complete in version-4
// files, written down and made durable before the first of them goes. A run stopped among the
// deletions leaves the list behind, and the next run carries it out, so that no old file stays
// beside the new ones.
//
// A file that must stay, since some of its records have no place in version 4, is set aside
// under its kept name (KeptName) in the same way, so that no later run takes it for one still to
// convert and builds its version-4 file again over what was changed in version 4 since.
//
// The list is the text file Upgrade.Del of the directory, lines ending in CR LF: a first line that
// marks it as this program's, then a line per file, "D " + its name, "K " + its name for a file
// set aside, or "U " + its name for the register of an account missing from the account list,
// whose only other copy is its dump in TB.LOG. Each "U" line is followed by one "R " line per
// record of the register, its 57 bytes in hex, since the next run writes a new TB.LOG and must log
// the dump again before the register goes. A last line closes the list: one without it was cut
// short before it was durable, when nothing had been deleted yet, and is dropped. Only names this
// program deletes are taken (Accounts.fil, Account.NNN, TB.PH1, TB.PH2, TB.IN1, TB.IN2): a file of
// that name that is not such a list is never acted on nor written over, and a list that cannot be
// read deletes nothing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/accounts.h"

namespace tb {

constexpr std::string_view kDeletionListName = "Upgrade.Del";

struct ListedFile {
  std::string name;
  bool dumped = false;                   // a register whose records went into the log
  std::vector<RegisterEntryV3> records;  // those records (dumped registers only)
  bool kept = false;                     // renamed to KeptName(name) instead of deleted
};

inline ListedFile FileToDelete(std::string name) { return ListedFile{std::move(name), false, {}}; }
inline ListedFile FileToKeep(std::string name) {
  return ListedFile{std::move(name), false, {}, true};
}

// The name a file set aside takes: its name with "_" for the dot, and ".OLD" (TB.IN1 gives
// TB_IN1.OLD). No conversion reads a file of that name.
std::string KeptName(std::string_view name);
// Logs "File " + name + " was not deleted: it is kept as " + its kept name.
void LogKeptFile(std::string_view name);

// Writes the list into the current directory and makes it durable. A list of this program's
// already there, whose files a failed delete kept, is carried on: its files are put in front of
// `files`, so that DeleteListedFiles takes them too. A failure is logged through CheckLogIo and
// gives false (no list is left then), and so does a file of that name that is not this program's
// list (reported, and kept).
bool WriteDeletionList(std::vector<ListedFile>& files);

// Deletes the listed files (or sets them aside), then the list. A file already gone is passed
// over; a delete or rename that fails is logged through CheckLogIo (the file stays, and so does
// the list).
void DeleteListedFiles(const std::vector<ListedFile>& files);

// Removes a list of this program's that a run stopped before the new files took their places left
// behind.
void DiscardDeletionList();

// Carries out a list that a stopped run left in the current directory, when there is one: the
// dumps of its registers are logged again (and made durable) before any file goes. A list that is
// not this program's is reported and left alone, with the files it names.
void FinishStoppedDeletions();

}  // namespace tb
