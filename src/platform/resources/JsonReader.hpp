#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

namespace yorunagi::platform {

// Reads fields of a JSON object with type checks. The first problem is kept as
// `<file>: field "<path>": <problem>`, so a broken file names itself and the field.
// Reads after a failure do nothing; check ok() once at the end.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& node, std::string file, std::string path = "");

  bool ok() const { return error_->empty(); }
  const std::string& error() const { return *error_; }
  const nlohmann::json& node() const { return *node_; }
  const std::string& file() const { return file_; }
  std::string FieldPath(const std::string& key) const;
  bool Has(const std::string& key) const;

  // Leaves `out` unchanged when the key is absent (unless required) or on failure.
  bool Read(const std::string& key, int& out, bool required = false);
  bool Read(const std::string& key, float& out, bool required = false);
  bool Read(const std::string& key, bool& out, bool required = false);
  bool Read(const std::string& key, std::string& out, bool required = false);
  bool Read(const std::string& key, Color& out, bool required = false);    // "#rrggbbaa", name or [r,g,b,a]
  bool Read(const std::string& key, Vector2& out, bool required = false);  // [x, y]
  bool Read(const std::string& key, Vector3& out, bool required = false);  // [x, y] or [x, y, z]
  bool Read(const std::string& key, std::vector<int>& out, bool required = false);
  bool Read(const std::string& key, std::vector<float>& out, bool required = false);
  bool Read(const std::string& key, std::vector<std::string>& out, bool required = false);

  // Nested object / array elements sharing this reader's error.
  JsonReader Child(const std::string& key) const;
  std::size_t ArraySize(const std::string& key) const;
  JsonReader Element(const std::string& key, std::size_t index) const;

  // How a message quotes a value of a file: a short number or text as it stands, anything else
  // by its kind ("an object", "a list", "a text of 5000 characters"). Printing a tampered value
  // nested thousands deep would overflow the stack.
  static std::string Quote(const nlohmann::json& value);

  // Records a problem with a field (first one wins).
  void Fail(const std::string& key, const std::string& problem);
  // Records a whole message (one from another file, such as a template), first one winning.
  void FailWith(const std::string& message);
  // Fails for every key not in `known` (typos in data files should not pass silently).
  void RejectUnknown(const std::vector<std::string>& known);

 private:
  JsonReader(const nlohmann::json* node, std::string file, std::string path, std::shared_ptr<std::string> error);
  const nlohmann::json* Field(const std::string& key, bool required);

  static const nlohmann::json& Null();
  const nlohmann::json* node_;
  std::string file_;
  std::string path_;
  std::shared_ptr<std::string> error_;
};

}  // namespace yorunagi::platform
