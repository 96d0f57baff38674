/*
 * Writes a finished comparison to a stream, as indented text under a counted heading for each
 * group, or as one JSON object on one line. Both forms give the intended changes before the
 * unexplained ones and quote the log line where a difference has one.
 */
#include "tools/tbdump/compare_output.h"

#include "tools/tbdump/json_writer.h"

namespace tb::dump {

namespace {

void WriteGroup(const char* title, const std::vector<Difference>& differences, std::ostream& out) {
  out << '\n' << title << ": ";
  // An empty group keeps its heading, so the text shows both groups even when two summaries agree.
  if (differences.empty()) {
    out << "none\n";
    return;
  }
  out << differences.size() << '\n';
  for (const Difference& d : differences) {
    out << "  " << d.where << ": " << d.what << '\n';
    if (d.log) out << "      TB.LOG line " << d.log->number << ": " << d.log->text << '\n';
  }
}

// Both log members are written even without a log line, as a bare null, so a script finds the same
// keys in every difference.
std::string DifferenceJson(const Difference& d) {
  return JsonObject()
      .Text("kind", KindName(d.kind))
      .Text("where", d.where)
      .Text("what", d.what)
      .Number("count", d.count)
      .Add("logLine", d.log ? std::to_string(d.log->number) : "null")
      .Add("logText", d.log ? JsonString(d.log->text) : "null")
      .Json();
}

}  // namespace

void WriteComparisonText(const Comparison& c, std::ostream& out) {
  out << "Books before: " << c.before << '\n' << "Books after:  " << c.after << '\n';
  WriteGroup("Intended changes", c.intended, out);
  WriteGroup("Unexplained", c.unexplained, out);
}

void WriteComparisonJson(const Comparison& c, std::ostream& out) {
  out << JsonObject()
             .Text("before", c.before)
             .Text("after", c.after)
             .Add("intended", JsonArray(c.intended, DifferenceJson))
             .Add("unexplained", JsonArray(c.unexplained, DifferenceJson))
             .Json()
      << '\n';
}

}  // namespace tb::dump
