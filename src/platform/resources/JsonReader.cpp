/*
 * Looks up fields of a parsed JSON object, checks their type and copies them into the caller's
 * variables. Each typed Read goes through Field, which yields nothing once a failure is recorded,
 * so one bad field stops the reads that follow. Nested readers point into the same JSON tree and
 * share one error string, so a failure deep inside shows up in the outermost reader too. The tree
 * is referenced, not copied, and must outlive the readers made from it.
 */
#include "platform/resources/JsonReader.hpp"

#include <algorithm>

namespace yorunagi::platform {

using nlohmann::json;

// Gives readers of absent nodes something to point to, so node_ can be dereferenced without a
// check; being static, it stays valid after Child or Element returns.
const json& JsonReader::Null() {
  static const json null;
  return null;
}

JsonReader::JsonReader(const json& node, std::string file, std::string path)
    : JsonReader(&node, std::move(file), std::move(path), std::make_shared<std::string>()) {
  if (!node_->is_object()) Fail("", "expected an object");
}

// Takes the node unchecked and shares the given error, so Child and Element can build a reader on
// a non-object first and then record the failure under its path.
JsonReader::JsonReader(const json* node, std::string file, std::string path, std::shared_ptr<std::string> error)
    : node_(node), file_(std::move(file)), path_(std::move(path)), error_(std::move(error)) {}

std::string JsonReader::FieldPath(const std::string& key) const {
  // Path "items[2]" with key "name" gives "items[2].name". An empty key names the node itself, and
  // at the root the key stands alone.
  if (path_.empty()) return key;
  if (key.empty()) return path_;
  return path_ + "." + key;
}

std::string JsonReader::Quote(const json& value) {
  constexpr std::size_t kLongestQuoted = 40;
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  if (value.is_string() && value.get_ref<const std::string&>().size() > kLongestQuoted) {
    return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
  }
  // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
  // throw while a message is being built.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void JsonReader::Fail(const std::string& key, const std::string& problem) {
  if (!error_->empty()) return;
  const std::string field = FieldPath(key);
  *error_ = field.empty() ? file_ + ": " + problem : file_ + ": field \"" + field + "\": " + problem;
}

void JsonReader::FailWith(const std::string& message) {
  if (error_->empty()) *error_ = message;
}

bool JsonReader::Has(const std::string& key) const { return node_->is_object() && node_->contains(key); }

const json* JsonReader::Field(const std::string& key, bool required) {
  if (!ok()) return nullptr;
  if (!node_->is_object()) return nullptr;
  const auto it = node_->find(key);
  // Only an absent key counts as not given. A key present with the value null is returned and then
  // fails the caller's type check.
  if (it == node_->end()) {
    if (required) Fail(key, "missing");
    return nullptr;
  }
  return &*it;
}

bool JsonReader::Read(const std::string& key, int& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (!v->is_number_integer()) {
    Fail(key, "expected a whole number");
    return false;
  }
  // Read wide first, so 3000000000 is refused as above INT32_MAX instead of being narrowed to some
  // other int.
  const auto value = v->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) {
    Fail(key, "number out of range");
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool JsonReader::Read(const std::string& key, float& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (!v->is_number()) {
    Fail(key, "expected a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool JsonReader::Read(const std::string& key, bool& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (!v->is_boolean()) {
    Fail(key, "expected true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonReader::Read(const std::string& key, std::string& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (!v->is_string()) {
    Fail(key, "expected a text");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool JsonReader::Read(const std::string& key, Color& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (v->is_string()) {
    // A text that does not parse falls through to the shared failure below, like a list of the
    // wrong length.
    if (auto c = Color::Parse(v->get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
             std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); })) {
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
           v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    return true;
  }
  Fail(key, "expected a colour (\"#rrggbbaa\", a colour name or [r, g, b, a])");
  return false;
}

bool JsonReader::Read(const std::string& key, Vector2& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  // The size test has to come before the indexing: reading a const array past its end is
  // undefined.
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    Fail(key, "expected [x, y]");
    return false;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  return true;
}

bool JsonReader::Read(const std::string& key, Vector3& out, bool required) {
  const json* v = Field(key, required);
  if (v == nullptr) return false;
  if (!v->is_array() || v->size() < 2 || v->size() > 3 ||
      !std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); })) {
    Fail(key, "expected [x, y] or [x, y, z]");
    return false;
  }
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
  return true;
}

namespace {

template <class T, class Check>
bool ReadList(JsonReader& reader, const json* v, const std::string& key, std::vector<T>& out, Check check,
              const char* expected) {
  if (v == nullptr) return false;
  // The whole list is checked before `out` is cleared, so one bad element leaves the old contents
  // in place. An empty list passes the check and empties `out`.
  if (!v->is_array() || !std::all_of(v->begin(), v->end(), check)) {
    reader.Fail(key, expected);
    return false;
  }
  out.clear();
  for (const auto& e : *v) out.push_back(e.get<T>());
  return true;
}

}  // namespace

bool JsonReader::Read(const std::string& key, std::vector<int>& out, bool required) {
  return ReadList(
      *this, Field(key, required), key, out, [](const json& e) { return e.is_number_integer(); },
      "expected a list of whole numbers");
}

bool JsonReader::Read(const std::string& key, std::vector<float>& out, bool required) {
  return ReadList(
      *this, Field(key, required), key, out, [](const json& e) { return e.is_number(); }, "expected a list of numbers");
}

bool JsonReader::Read(const std::string& key, std::vector<std::string>& out, bool required) {
  return ReadList(
      *this, Field(key, required), key, out, [](const json& e) { return e.is_string(); }, "expected a list of texts");
}

JsonReader JsonReader::Child(const std::string& key) const {
  const json* v = &Null();
  if (node_->is_object()) {
    const auto it = node_->find(key);
    if (it != node_->end()) v = &*it;
  }
  JsonReader child(v, file_, FieldPath(key), error_);
  // The failure lands in the shared error even though this method is const. Absent and null both
  // read as "missing", so a caller with an optional object should ask Has first.
  if (!v->is_object()) child.Fail("", v->is_null() ? "missing" : "expected an object");
  return child;
}

// An absent field and one that is not a list both give 0 and record nothing, so a loop over the
// size skips them silently; a caller that wants the wrong type reported must test for it.
std::size_t JsonReader::ArraySize(const std::string& key) const {
  if (!node_->is_object()) return 0;
  const auto it = node_->find(key);
  return it != node_->end() && it->is_array() ? it->size() : 0;
}

JsonReader JsonReader::Element(const std::string& key, std::size_t index) const {
  const json* v = &Null();
  if (node_->is_object()) {
    const auto it = node_->find(key);
    // A missing list or an index past its end keeps the null node, which then fails as "expected
    // an object". Lists of plain values fail the same way and need the vector overloads of Read.
    if (it != node_->end() && it->is_array() && index < it->size()) v = &(*it)[index];
  }
  JsonReader element(v, file_, FieldPath(key) + "[" + std::to_string(index) + "]", error_);
  if (!v->is_object()) element.Fail("", "expected an object");
  return element;
}

void JsonReader::RejectUnknown(const std::vector<std::string>& known) {
  if (!node_->is_object()) return;
  // The walk goes on after a hit, but Fail keeps the first problem, so a single unknown field is
  // reported: the first in the object's iteration order.
  for (const auto& [key, value] : node_->items()) {
    (void)value;
    if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key, "unknown field");
  }
}

}  // namespace yorunagi::platform
