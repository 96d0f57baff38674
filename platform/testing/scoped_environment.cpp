/*
 * Copies the variable's old value before overwriting it, and writes the copy back or unsets the
 * variable on destruction.
 */
#include "platform/testing/scoped_environment.h"

#include <stdlib.h>

namespace tb {

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  if (const char* old = getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    // `name_` is the caller's pointer, so its text must outlive this object.
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

}  // namespace tb
