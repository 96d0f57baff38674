// Writing JSON: a string, an object whose members keep the order they are added in, an array.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tb::dump {

// "\"a\\\"b\"": `text` (UTF-8) as a JSON string.
std::string JsonString(const std::string& text);

// Members of one JSON object, written in the order they are added.
class JsonObject {
 public:
  JsonObject& Add(const std::string& name, const std::string& json) {
    members_.push_back(JsonString(name) + ":" + json);
    return *this;
  }
  JsonObject& Text(const std::string& name, const std::string& text) {
    return Add(name, JsonString(text));
  }
  JsonObject& Number(const std::string& name, int64_t value) {
    return Add(name, std::to_string(value));
  }
  JsonObject& Flag(const std::string& name, bool value) {
    return Add(name, value ? "true" : "false");
  }
  std::string Json() const {
    std::string out = "{";
    for (size_t i = 0; i < members_.size(); ++i) out += (i > 0 ? "," : "") + members_[i];
    return out + "}";
  }

 private:
  std::vector<std::string> members_;
};

template <typename T, typename ToJson>
std::string JsonArray(const std::vector<T>& items, ToJson toJson) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + toJson(items[i]);
  return out + "]";
}

}  // namespace tb::dump
