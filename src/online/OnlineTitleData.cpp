/*
 * Turns the text values of the online title data into stages, a picture number and item ids.
 * Stages take two passes: ReadStageList parses the JSON into complete records, and Listed then
 * filters such records for one player. Nothing is stored between calls; problems are appended to
 * the caller's notices and reading goes on with what remains. Numbers held as text go through
 * WholeNumber, so they share one rule for what a number is.
 */
#include "online/OnlineTitleData.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

namespace yorunagi {

namespace {

using nlohmann::json;

// Trims spaces only, then wants digits with an optional minus: " 12 " gives 12, while "12a", "+5"
// and a value too large for int give nullopt.
std::optional<int> WholeNumber(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and still reports success, so without
  // the comparison of end "12a" would pass as 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ReadInt(const json& value, const char* name, int& target) {
  const auto found = value.find(name);
  if (found == value.end() || !found->is_number_integer()) return false;
  // Read as 64 bits first, so that 3000000000 is refused instead of being wrapped by the cast to
  // int.
  const auto number = found->get<std::int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return false;
  target = static_cast<int>(number);
  return true;
}

bool ReadString(const json& value, const char* name, std::string& target) {
  const auto found = value.find(name);
  if (found == value.end() || !found->is_string()) return false;
  target = found->get<std::string>();
  return true;
}

// A single missing or wrongly typed field drops the whole record, so a returned stage has no field
// left at its default by accident. Unknown extra fields are ignored.
std::optional<OnlineStageInfo> ReadStage(const json& value) {
  if (!value.is_object()) return std::nullopt;
  OnlineStageInfo stage;
  const auto open = value.find("openFlg");
  if (open == value.end() || !open->is_boolean()) return std::nullopt;
  stage.openFlg = open->get<bool>();
  if (!ReadInt(value, "stageVersion", stage.stageVersion) || !ReadInt(value, "stageNo", stage.stageNo) ||
      !ReadInt(value, "challengeLv", stage.challengeLv) || !ReadInt(value, "gameLv", stage.gameLv) ||
      !ReadInt(value, "stageLv", stage.stageLv) || !ReadString(value, "pickUpItems", stage.pickUpItems) ||
      !ReadString(value, "titleNameKey", stage.titleNameKey) || !ReadString(value, "bodyNameKey", stage.bodyNameKey)) {
    return std::nullopt;
  }
  return stage;
}

}  // namespace

std::vector<OnlineStageInfo> OnlineTitleData::ReadStageList(const std::string& text, Notices& notices) {
  const json list = json::parse(text, nullptr, false);
  // The contains tests must come before the lookups, because operator[] on a const json may not be
  // used with an absent key.
  if (list.is_discarded() || !list.is_object() || !list.contains("keys") || !list["keys"].is_array() ||
      !list.contains("values") || !list["values"].is_array()) {
    notices.push_back("StageList is not an object with the arrays \"keys\" and \"values\"");
    return {};
  }
  const json& keys = list["keys"];
  const json& values = list["values"];
  if (keys.size() != values.size()) {
    notices.push_back("StageList has " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                      " values; the first " + std::to_string(std::min(keys.size(), values.size())) + " are read");
  }
  std::vector<OnlineStageInfo> stages;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
    const std::string where = "StageList entry " + std::to_string(i);
    if (!keys[i].is_string()) {
      notices.push_back(where + ": the key is not a text; left out");
      continue;
    }
    // The key counts as seen before its record is read, so if the first record is incomplete, a
    // later complete one under the same key is still left out.
    if (!seen.insert(keys[i].get<std::string>()).second) {
      notices.push_back(where + ": the key \"" + keys[i].get<std::string>() + "\" repeats; left out");
      continue;
    }
    auto stage = ReadStage(values[i]);
    if (!stage) {
      notices.push_back(where + ": not a complete stage record; left out");
      continue;
    }
    stages.push_back(std::move(*stage));
  }
  return stages;
}

std::optional<int> OnlineTitleData::PickUpImageNo(const TitleData& data, int clearCount, Notices& notices) {
  std::optional<int> no;
  if (const auto found = data.find("PickUpImageNo"); found != data.end()) {
    no = WholeNumber(found->second);
    if (!no) notices.push_back("PickUpImageNo is not a whole number");
  }
  if (const auto found = data.find("PickUpImageNo3"); found != data.end() && clearCount > 0) {
    // The general number is replaced only by one that parses. With "4" and "7", no won run gives 4
    // and one won run gives 7; with "4" and "7x", a won run still gives 4, plus a notice.
    if (const auto won = WholeNumber(found->second)) no = won;
    else notices.push_back("PickUpImageNo3 is not a whole number");
  }
  return no;
}

std::vector<OnlineStageInfo> OnlineTitleData::Listed(const std::vector<OnlineStageInfo>& stages, int onlineVersion,
                                                     int clearCount, const Playable& playable, Notices& notices) {
  std::vector<OnlineStageInfo> listed;
  for (const auto& stage : stages) {
    // These are ordinary reasons for not listing a stage, so they leave no notice. A gameLv of 2
    // is skipped silently at one won run and reported as unknown from two on.
    if (onlineVersion < stage.stageVersion || !stage.openFlg || clearCount < stage.gameLv) continue;
    const std::string which = "online stage " + std::to_string(stage.stageNo);
    if (stage.gameLv != 0 && stage.gameLv != 1) {
      notices.push_back(which + ": unknown game level " + std::to_string(stage.gameLv) + "; not listed");
    } else if (playable.hasLevel && !playable.hasLevel(stage.challengeLv)) {
      notices.push_back(which + ": no level row for challenge level " + std::to_string(stage.challengeLv));
    } else if (playable.hasLayout && !playable.hasLayout(stage.stageNo, stage.gameLv)) {
      notices.push_back(which + ": no layout in this version of the game; not listed");
    } else {
      listed.push_back(stage);
    }
  }
  return listed;
}

std::vector<int> OnlineTitleData::PickUpItemIds(const std::string& pickUpItems, std::size_t maxPictures,
                                                Notices& notices) {
  std::vector<int> ids;
  std::size_t start = 0;
  // The bound is inclusive so that the text after a trailing comma is examined too: "12,45," gives
  // 12 and 45 and a notice for the empty last part. For "12,45" start goes 0, 3, 6 and the loop
  // ends.
  while (start <= pickUpItems.size()) {
    const std::size_t comma = std::min(pickUpItems.find(',', start), pickUpItems.size());
    const std::string part = pickUpItems.substr(start, comma - start);
    if (const auto id = WholeNumber(part); id && *id > 0) {
      if (ids.size() < maxPictures) ids.push_back(*id);
      else notices.push_back("pickUpItems lists more ids than there are pictures; \"" + part + "\" left out");
    } else {
      notices.push_back("pickUpItems: \"" + part + "\" is not an item id");
    }
    start = comma + 1;
  }
  return ids;
}

}  // namespace yorunagi
