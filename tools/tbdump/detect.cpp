/*
 * Tells which layout of its kind a file has, trying one sign after another until one decides.
 * DetectLayout reads the file's first bytes and size and asks DirectoryVersion about its
 * surroundings; DetectLayoutOf does the rest without touching the disk. ChooseLayout picks the
 * layout and notes how, or leaves an error text. For an index file the record length then comes
 * from its own header.
 */
#include "tools/tbdump/detect.h"

#include <cstring>
#include <vector>

#include "data/control_config.h"
#include "platform/files.h"
#include "platform/join_path.h"
#include "platform/result_codes.h"
#include "tools/tbdump/keyed.h"

namespace tb::dump {

namespace {

constexpr size_t kHeadBytes = 512;

// Any failure to get the attributes counts as absent, not just a missing file.
bool Exists(const std::string& path) {
  uint8_t attributes = 0;
  return GetFileAttributes(path, attributes) == kOk;
}

// Callers take 0 as no answer and go on to the next sign.
int ControlVersionIn(const std::string& dir) {
  FoundEntry found;
  if (FindFirst(JoinPath(dir, "Control.Fil"), 0, found) != kOk) return 0;
  return ControlFileVersion(found.size);
}

// Takes both kinds of slash. "books/1989/Bills.Fil" gives "books/1989", "/Bills.Fil" keeps its
// root "/", and a bare "Bills.Fil" gives an empty directory.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

std::string VersionsText(const FileKind& kind) {
  std::string text;
  for (const Layout& l : kind.layouts) {
    if (!text.empty()) text += ", ";
    text += "version " + std::to_string(l.version) + ": ";
    if (kind.family == Family::kControl && l.version != 2) {
      text += std::to_string(l.recordLength) + " bytes";
    } else if (kind.family == Family::kConfig) {
      text += std::to_string(l.recordLength) + " bytes";
    } else if (l.recordLength == 0) {
      text += "keyed index pages";
    } else {
      text += std::to_string(l.recordLength) + "-byte records";
      if (l.keyed) text += " after a keyed header";
    }
  }
  return text;
}

// Files whose size is their version mark: the version-3 and -4 control files and TB.CFG.
bool ExactSize(const FileKind& kind, const Layout& l) {
  return kind.family == Family::kConfig || (kind.family == Family::kControl && l.version != 2);
}

bool SizeFits(const FileKind& kind, const Layout& l, uint64_t bytes) {
  if (ExactSize(kind, l)) return bytes == l.recordLength;
  // Has to come before the remainder below, which would divide by zero. An index file's page
  // length is not known yet, so any size fits.
  if (l.recordLength == 0) return true;
  // An empty file fits no layout of fixed records. One size can fit several: 300 bytes are whole
  // records of both 100 and 150 bytes.
  return bytes > 0 && bytes % l.recordLength == 0;
}

// A version-2 header that counts what the file holds: the record count in its first two bytes
// (the phone header counts the entries after it, the others every record).
bool HeaderCountsTheFile(const FileKind& kind, const Layout& l, const std::vector<uint8_t>& head,
                         uint64_t bytes) {
  if (!l.header || head.size() < 2 || l.recordLength == 0) return false;
  int16_t count;
  std::memcpy(&count, head.data(), 2);
  const uint64_t records = bytes / l.recordLength;
  // In a file of 5 records, a phone header has to say 4 and any other header 5.
  const int64_t expected =
      kind.family == Family::kPhoneEntries || kind.family == Family::kPhoneLines
          ? static_cast<int64_t>(records) - 1
          : static_cast<int64_t>(records);
  // Without the second test, a phone file shorter than one record would match a count of -1.
  return count == expected && records > 0;
}

}  // namespace

int DirectoryVersion(const std::string& dir) {
  if (int version = ControlVersionIn(dir); version != 0) return version;
  // Names are tried from version 4 down, so a directory with files of several versions gets the
  // latest of them.
  if (Exists(JoinPath(dir, "Register.Fil")) || Exists(JoinPath(dir, "Acc_Log.Fil"))) return 4;
  if (Exists(JoinPath(dir, "Tb_Phon1.Fil")) || Exists(JoinPath(dir, "Tb_Remin.Fil"))) return 4;
  if (Exists(JoinPath(dir, "Accounts.Fil")) || Exists(JoinPath(dir, "TB.IN1"))) return 3;
  if (Exists(JoinPath(dir, "Codes.fil"))) return 2;
  // A data directory: the fiscal-year directories below it.
  for (int year = 1980; year <= 2099; ++year) {
    if (int version = ControlVersionIn(JoinPath(dir, std::to_string(year))); version != 0) {
      return version;
    }
  }
  return 0;
}

Detection DetectLayout(const FileKind& kind, const std::string& path, int forcedVersion) {
  ByteFile file;
  std::vector<uint8_t> head(kHeadBytes);
  size_t got = 0;
  uint64_t bytes = 0;
  int code = file.Open(path);
  if (code == kOk) code = file.Size(bytes);
  if (code == kOk) code = file.Read(head.data(), head.size(), got);
  if (file.IsOpen()) (void)file.Close();  // nothing written: a failed close loses nothing
  if (code != kOk) {
    Detection d;
    // On a failed read only openCode is set. Layout is null and error empty, so openCode has to be
    // looked at first.
    d.openCode = code;
    return d;
  }
  // A file shorter than the buffer leaves zeros behind its end; cutting them off keeps them from
  // being taken for file content.
  head.resize(got);
  // Only a file that its size does not place needs its directory.
  const int directoryVersion = forcedVersion != 0 ? 0 : DirectoryVersion(DirectoryOf(path));
  return DetectLayoutOf(kind, head, bytes, forcedVersion, directoryVersion);
}

namespace {

// The pointer returned, and so Detection::layout, points into kind.layouts: the FileKind has to
// outlive the Detection.
const Layout* ChooseLayout(const FileKind& kind, const std::vector<uint8_t>& head, uint64_t bytes,
                           int forcedVersion, int directoryVersion, Detection& d) {
  if (forcedVersion != 0) {
    d.how = "as given by --data-version";
    const Layout* l = kind.ForVersion(forcedVersion);
    if (l == nullptr) {
      d.error = "a " + kind.what + " has no version " + std::to_string(forcedVersion) + " (" +
                VersionsText(kind) + ")";
    }
    return l;
  }
  for (const Layout& l : kind.layouts) {
    // Comes before the size, because a keyed file's length may also happen to be whole records of
    // another layout.
    if (l.keyed && LooksKeyed(head.data(), head.size(), bytes, l.recordLength)) {
      d.how = "by its keyed-file header";
      return &l;
    }
  }
  std::vector<const Layout*> fits;
  for (const Layout& l : kind.layouts) {
    if (SizeFits(kind, l, bytes)) fits.push_back(&l);
  }
  if (fits.size() == 1) {
    d.how = "by its size";
    return fits.front();
  }
  // The size need not fit here, so a file with part of a record at its end is still read in its
  // directory's version. Files marked by their exact size are excluded, and a directory version of
  // 0 matches no layout.
  if (const Layout* l = kind.ForVersion(directoryVersion); l != nullptr && !ExactSize(kind, *l)) {
    d.how = "by the other files of its directory";
    return l;
  }
  for (const Layout* l : fits) {
    if (HeaderCountsTheFile(kind, *l, head, bytes)) {
      d.how = "by its header's record count";
      return l;
    }
  }
  // A kind with one version needs no further sign: even an empty code file gets its layout.
  if (kind.layouts.size() == 1 && !ExactSize(kind, kind.layouts.front())) {
    d.how = "the only version of its kind";
    return &kind.layouts.front();
  }
  d.error = "its size, " + std::to_string(bytes) + " bytes, fits " +
            (fits.empty() ? "no version" : "more than one version") + " of a " + kind.what + " (" +
            VersionsText(kind) + ")" + (fits.empty() ? "" : "; say which with --data-version");
  return nullptr;
}

}  // namespace

Detection DetectLayoutOf(const FileKind& kind, const std::vector<uint8_t>& head, uint64_t bytes,
                         int forcedVersion, int directoryVersion) {
  Detection d;
  d.bytes = bytes;
  d.head = head;
  d.layout = ChooseLayout(kind, head, bytes, forcedVersion, directoryVersion, d);
  if (d.layout == nullptr) return d;
  d.recordLength = d.layout->recordLength;
  if (d.recordLength == 0) {  // an index file: its pages are as long as its header says
    // A head too short to hold a HeaderRec is treated as having page length 0.
    const uint16_t recLen = head.size() >= sizeof(HeaderRec) ? HeaderFromBytes(head).RecLen : 0;
    if (IndexKeyLen(recLen) == 0) {
      // A null layout is the sign of failure to the caller, so the one already chosen is taken
      // back.
      d.layout = nullptr;
      d.error = "record 0 is no header of an index file: its RecLen, " + std::to_string(recLen) +
                ", is no page length of keys of 1 to 23 characters";
    }
    d.recordLength = recLen;
  }
  return d;
}

}  // namespace tb::dump
