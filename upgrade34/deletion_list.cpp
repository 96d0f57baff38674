#include "upgrade34/deletion_list.h"

#include "data/hex.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "tui/file_tests.h"
#include "upgrade34/conversion_log.h"
#include "upgrade34/register_report.h"

namespace tb {
namespace {

constexpr std::string_view kFirstLine = "upgrade34: version 3 files to delete";
constexpr std::string_view kLastLine = "end of the list";
constexpr std::string_view kDeleteTag = "D ";
constexpr std::string_view kDumpedTag = "U ";
constexpr std::string_view kKeptTag = "K ";
constexpr std::string_view kRecordTag = "R ";

// The names this program deletes through a list, and no others.
bool DeletableName(std::string_view name) {
  for (std::string_view known : {"Accounts.fil", "TB.PH1", "TB.PH2", "TB.IN1", "TB.IN2"}) {
    if (EqualIgnoringCase(name, known)) return true;
  }
  if (name.size() != 11 || !EqualIgnoringCase(name.substr(0, 8), "Account.")) return false;
  for (char c : name.substr(8)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int WriteLines(const std::vector<ListedFile>& files) {
  TextFile list;
  int code = list.Create(kDeletionListName);
  if (code == kOk) code = list.WriteLine(kFirstLine);
  for (const ListedFile& file : files) {
    const std::string_view tag = file.dumped ? kDumpedTag : file.kept ? kKeptTag : kDeleteTag;
    if (code == kOk) code = list.WriteLine(std::string(tag) + file.name);
    if (!file.dumped) continue;
    for (const RegisterEntryV3& record : file.records) {
      if (code == kOk)
        code = list.WriteLine(std::string(kRecordTag) + HexText(&record, sizeof record));
    }
  }
  if (code == kOk) code = list.WriteLine(kLastLine);
  if (code == kOk) code = list.Commit();
  const int closed = list.IsOpen() ? list.Close() : kOk;
  return code != kOk ? code : closed;
}

// What a file named Upgrade.Del holds: nothing (no such file); a list this program wrote and made
// durable, which is carried out; one it began but did not finish (a stop while it was written,
// before any file went), or an empty file, which is dropped; anything else, which is not ours.
enum class ListRead { kNone, kTaken, kUnfinished, kUnreadable, kNotOurs };

ListRead ReadList(std::vector<ListedFile>& files) {
  TextFile list;
  const int code = list.OpenForReading(kDeletionListName);
  if (code == kFileNotFound) return ListRead::kNone;
  if (code != kOk) {
    CheckLogIo(code, kDeletionListName);
    return ListRead::kUnreadable;
  }
  std::string line;
  if (list.ReadLine(line) != kOk) return ListRead::kUnfinished;  // empty
  if (line != kFirstLine) return ListRead::kNotOurs;
  while (list.ReadLine(line) == kOk) {
    const std::string_view tag = std::string_view(line).substr(0, 2);
    const std::string_view rest = std::string_view(line).substr(tag.size());
    if (line == kLastLine) {
      return list.AtEnd() ? ListRead::kTaken : ListRead::kNotOurs;
    } else if (tag == kRecordTag && !files.empty() && files.back().dumped) {
      RegisterEntryV3 record;
      if (ReadHexText(rest, &record, sizeof record)) {
        files.back().records.push_back(record);
      } else {
        return list.AtEnd() ? ListRead::kUnfinished : ListRead::kNotOurs;
      }
    } else if ((tag == kDeleteTag || tag == kDumpedTag || tag == kKeptTag) && DeletableName(rest)) {
      files.push_back(ListedFile{std::string(rest), tag == kDumpedTag, {}, tag == kKeptTag});
    } else {
      // A last line cut short is a list left unfinished; anything else is not this program's.
      return list.AtEnd() ? ListRead::kUnfinished : ListRead::kNotOurs;
    }
  }
  return ListRead::kUnfinished;
}

void ReportNotOurs() {
  LogMessage(std::string(kDeletionListName) + " was not written by this program; left as it is",
             kLogError);
}

}  // namespace

bool WriteDeletionList(std::vector<ListedFile>& files) {
  // Someone's own file of that name is not written over; the files stay then. A list of ours
  // whose files are not all gone yet (a delete failed) is carried on in the new one.
  std::vector<ListedFile> found;
  const ListRead read = ReadList(found);
  if (read == ListRead::kNotOurs) {
    ReportNotOurs();
    return false;
  }
  if (read == ListRead::kTaken) files.insert(files.begin(), found.begin(), found.end());
  const int code = WriteLines(files);
  CheckLogIo(code, kDeletionListName);
  if (code != kOk) DeleteFileIfExists(kDeletionListName);
  return code == kOk;
}

std::string KeptName(std::string_view name) {
  std::string kept(name);
  for (char& c : kept) {
    if (c == '.') c = '_';
  }
  return kept + ".OLD";
}

void LogKeptFile(std::string_view name) {
  LogMessage("File " + std::string(name) + " was not deleted: it is kept as " + KeptName(name),
             kLogComment);
}

void DeleteListedFiles(const std::vector<ListedFile>& files) {
  bool allGone = true;
  for (const ListedFile& file : files) {
    // A rename never replaces a file: a kept name that is taken stops it, and the list stays.
    const int code =
        file.kept ? RenameFile(file.name, KeptName(file.name)) : DeleteFileLater(file.name);
    if (code == kOk || code == kFileNotFound) continue;
    CheckLogIo(code, file.kept ? KeptName(file.name) : file.name);
    allGone = false;
  }
  // The deletions are made durable together, before the list goes: a stop before that leaves the
  // list to the next run, which finishes what did not reach the disk.
  const int committed = CommitDirectory(".");
  CheckLogIo(committed, kDeletionListName);
  if (allGone && committed == kOk) CheckLogIo(DeleteFile(kDeletionListName), kDeletionListName);
}

void DiscardDeletionList() {
  std::vector<ListedFile> found;
  const ListRead read = ReadList(found);
  if (read == ListRead::kTaken || read == ListRead::kUnfinished) {
    DeleteFileIfExists(kDeletionListName);
  }
}

void FinishStoppedDeletions() {
  std::vector<ListedFile> files;
  switch (ReadList(files)) {
    case ListRead::kNone:
    case ListRead::kUnreadable:
      return;
    case ListRead::kUnfinished:
      DeleteFileIfExists(kDeletionListName);
      return;
    case ListRead::kNotOurs:
      ReportNotOurs();
      return;
    case ListRead::kTaken:
      break;
  }
  bool deletes = false;
  for (const ListedFile& file : files) {
    if (file.kept) LogKeptFile(file.name);
    deletes = deletes || !file.kept;
  }
  if (deletes) LogMessage("Deleting the version 3 files that a stopped run left", kLogComment);
  bool dumped = false;
  for (const ListedFile& file : files) {
    if (!file.dumped) continue;
    LogNotInAccountList(file.name);
    for (const RegisterEntryV3& record : file.records) {
      LogMessage(UnlistedRecordLine(record), kLogComment);
    }
    LogMessage("File " + file.name + " deleted", kLogComment);
    dumped = true;
  }
  // The dumps are the registers' only copy once they are deleted.
  if (dumped && Run34().conversionLog.Commit() != kOk) return;
  DeleteListedFiles(files);
}

}  // namespace tb
