// The problems `tbdump --check` finds, one line each to the output: the file (as the user
// names it), the record where there is one, and what is wrong.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace tb::dump {

class CheckReport {
 public:
  explicit CheckReport(std::ostream& out) : out_(out) {}

  void File(const std::string& file, const std::string& what) {
    out_ << file << ": " << what << '\n';
    ++count_;
  }
  void Record(const std::string& file, int64_t recNo, const std::string& what) {
    File(file, "record " + std::to_string(recNo) + ": " + what);
  }
  int Count() const { return count_; }

 private:
  std::ostream& out_;
  int count_ = 0;
};

}  // namespace tb::dump
