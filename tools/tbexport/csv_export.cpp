/*
 * Builds one table's CSV text in memory. A field becomes text before AddRow joins it: column names
 * go through Quoted, cells through CellText, which picks the form by the cell's type.
 */
#include "tools/tbexport/csv_export.h"

#include <csv.h>

namespace tb::exporter {

namespace {

std::string Quoted(const std::string& text) {
  // Without a buffer csv_write only returns the length it needs, so this call sizes the string and
  // the next one fills it: a"b needs 6 bytes, with the outer quotes and the doubled inner one.
  std::string out(csv_write(nullptr, 0, text.data(), text.size()), '\0');
  csv_write(out.data(), out.size(), text.data(), text.size());
  return out;
}

struct CellText {
  std::string operator()(const std::string& text) const { return Quoted(text); }
  std::string operator()(int64_t number) const { return std::to_string(number); }
  std::string operator()(Money money) const { return MoneyText(money.cents); }
};

void AddRow(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) out += (i > 0 ? "," : "") + fields[i];
  out += "\r\n";
}

}  // namespace

std::string CsvText(const Table& table) {
  std::string out;
  std::vector<std::string> fields;
  for (const std::string& column : table.columns) fields.push_back(Quoted(column));
  AddRow(out, fields);
  for (const std::vector<Cell>& row : table.rows) {
    fields.clear();
    for (const Cell& cell : row) fields.push_back(std::visit(CellText{}, cell));
    AddRow(out, fields);
  }
  return out;
}

}  // namespace tb::exporter
