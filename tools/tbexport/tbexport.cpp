/*
 * Runs the whole command: parses the options, reads the books, names what was left out, writes the
 * chosen format and returns the exit status. Data goes to `out` and messages to `err`, so piped
 * output holds no messages. The list `books.problems` links the steps: it is printed, handed to
 * the JSON writers and finally decides between kExportOk and kExportSkipped. Any step that can add
 * to it must therefore run before it is printed.
 */
#include "tools/tbexport/tbexport.h"

#include "tools/tbexport/csv_export.h"
#include "tools/tbexport/journal.h"
#include "tools/tbexport/json_export.h"
#include "tools/tbexport/options.h"
#include "tools/tbexport/output_dir.h"
#include "tools/tbexport/read_books.h"

namespace tb::exporter {

namespace {

// Stops at the first failure; files of the tables already written stay in the folder. The folder
// is prepared before any table is turned into text, so a refused folder ends the run with nothing
// written.
int WriteCsvFiles(const Options& o, const std::vector<Table>& tables, std::ostream& err) {
  if (const std::string why = PrepareOutputDir(o.csvDir, o.installation); !why.empty()) {
    err << "tbexport: " << why << "\n";
    return kExportNotWritten;
  }
  for (const Table& table : tables) {
    const std::string why = WriteOutputFile(o.csvDir, table.name + ".csv", CsvText(table));
    if (!why.empty()) {
      err << "tbexport: " << why << "\n";
      return kExportNotWritten;
    }
  }
  return kExportOk;
}

}  // namespace

// The kinds named in this text have to match the tables of MakeTables, and the exit statuses the
// codes RunTbexport returns.
std::string TbexportHelp() {
  return "Usage: tbexport (--csv DIR | --json | --jsonl | --journal) [--years LIST]\n"
         "                [--accounts LIST] INSTALLATION\n"
         "Writes the books of a Tallybooks installation of version 2, 3 or 4 for other\n"
         "programs; the installation is only read.\n"
         "\n"
         "  --csv DIR       one CSV file per kind in DIR: accounts, transactions,\n"
         "                  categories, bills, phone, reminders, inventory\n"
         "  --json          the same tables as one JSON document on stdout\n"
         "  --jsonl         the same as JSON Lines, one row per line, on stdout\n"
         "  --journal       a double-entry journal for ledger and hledger on stdout\n"
         "  --years LIST    only these fiscal years, as 1989 or 1989,1991-1993\n"
         "  --accounts LIST only these accounts' records, as 1 or 1,4-9\n"
         "  --help, -h      show this text\n"
         "  --version       show the version\n"
         "\n"
         "INSTALLATION is the folder holding TB and DATA, a data directory or one\n"
         "fiscal-year directory. A damaged file is named on stderr with what was left\n"
         "out, and the rest is exported.\n"
         "Exit status: 0 all exported, 1 something left out, 2 usage error,\n"
         "3 the output cannot be written.\n";
}

int RunTbexport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Options o = ParseOptions(args);
  // An error outranks the help and version requests, and all three return before the installation
  // is read.
  if (!o.error.empty()) {
    err << "tbexport: " << o.error << "\nTry 'tbexport --help'.\n";
    return kExportUsage;
  }
  if (o.help) {
    out << TbexportHelp();
    return kExportOk;
  }
  if (o.showVersion) {
    out << "tbexport " << TB_VERSION << "\n";
    return kExportOk;
  }
  Books books = ReadBooks(o.installation, o.selection);
  std::string journal;
  // The journal is built ahead of its output because it is handed the problem list: anything it
  // adds must still reach stderr and the exit status.
  if (o.format == Format::kJournal) journal = JournalText(books, o.selection, books.problems);
  // Printed for every format; the JSON forms carry the problems in their output too, while the CSV
  // files have no table for them.
  for (const std::string& problem : books.problems)
    err << "tbexport: left out: " << problem << "\n";
  const std::vector<Table> tables = MakeTables(books, o.selection);
  switch (o.format) {
    case Format::kCsv:
      // A failed write returns its own status at once, even if problems were also found while
      // reading.
      if (const int code = WriteCsvFiles(o, tables, err); code != kExportOk) return code;
      break;
    case Format::kJson:
      out << JsonDocument(tables, books.problems);
      break;
    case Format::kJsonLines:
      out << JsonLines(tables, books.problems);
      break;
    case Format::kJournal:
      out << journal;
      break;
    case Format::kNone:
      break;
  }
  out.flush();
  return books.problems.empty() ? kExportOk : kExportSkipped;
}

}  // namespace tb::exporter
