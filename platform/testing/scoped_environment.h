// An environment variable set for the length of a scope, for tests of what the kit reads from
// the environment (PATH, TB).
#pragma once

#include <optional>
#include <string>

namespace tb {

// Sets the variable `name` to `value`; at the end of its scope the old value comes back, or the
// variable is unset when it had none.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace tb
