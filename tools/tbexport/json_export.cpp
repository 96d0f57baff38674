/*
 * Turns tables into JSON text, as one document or as a line per row. Both forms build rows with
 * RowJson and write them with Dump, so cells look the same in either. The ordered JSON type keeps
 * keys in the order they are added, which makes columns come out in table order.
 */
#include "tools/tbexport/json_export.h"

#include <nlohmann/json.hpp>

namespace tb::exporter {

namespace {

using nlohmann::ordered_json;

struct CellJson {
  ordered_json operator()(const std::string& text) const { return text; }
  ordered_json operator()(int64_t number) const { return number; }
  // The nearest double to the decimal; written in its shortest form, which is that decimal.
  ordered_json operator()(Money money) const { return static_cast<double>(money.cents) / 100.0; }
};

ordered_json RowJson(const Table& table, const std::vector<Cell>& row) {
  ordered_json object = ordered_json::object();
  // A row may be shorter than the column list but not longer, as the index is not checked.
  for (size_t i = 0; i < row.size(); ++i) object[table.columns[i]] = std::visit(CellJson{}, row[i]);
  return object;
}

// An indent of -1 keeps the value on one line, which JsonLines depends on.
std::string Dump(const ordered_json& json) {
  // Invalid UTF-8 cannot come from the code-page conversion; should it, it is replaced, not thrown.
  return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

std::string JsonDocument(const std::vector<Table>& tables,
                         const std::vector<std::string>& problems) {
  ordered_json document = ordered_json::object();
  for (const Table& table : tables) {
    ordered_json rows = ordered_json::array();
    for (const std::vector<Cell>& row : table.rows) rows.push_back(RowJson(table, row));
    document[table.name] = std::move(rows);
  }
  // Added last and even when empty, so a reader finds the key in each document.
  document["problems"] = problems;
  return Dump(document) + "\n";
}

std::string JsonLines(const std::vector<Table>& tables, const std::vector<std::string>& problems) {
  std::string out;
  for (const Table& table : tables) {
    for (const std::vector<Cell>& row : table.rows) {
      ordered_json line = ordered_json::object();
      line["table"] = table.name;
      // Merged after "table" is set, so the table's name leads the line.
      line.update(RowJson(table, row));
      out += Dump(line) + "\n";
    }
  }
  for (const std::string& problem : problems) {
    // Each inner pair begins with a string, so the library reads the braces as an object, not as
    // nested arrays.
    out += Dump(ordered_json{{"table", "problem"}, {"text", problem}}) + "\n";
  }
  return out;
}

}  // namespace tb::exporter
