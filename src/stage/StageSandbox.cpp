/*
 * Turns command-line words into character and mode numbers, holds at most one pending sandbox and
 * one pending start request for the stage scene to pick up, and formats the outcome of a sandbox
 * fight.
 */
#include "stage/StageSandbox.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace yorunagi {

std::optional<int> StageSandbox::ParseCharacter(const std::string& name) {
  std::string lower = name;
  // std::tolower needs a value in the unsigned char range, so the lambda takes each character as
  // one.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "samurai" || lower == "1") return 1;
  if (lower == "ninja" || lower == "2") return 2;
  if (lower == "monk" || lower == "3") return 3;
  return std::nullopt;
}

std::optional<StageSandbox>& StageSandbox::Current() {
  static std::optional<StageSandbox> current;
  return current;
}

std::optional<int> StageStartRequest::ParseMode(const std::string& name) {
  // The position in this list is the number later cast to StageMode, so the order matters. Unlike
  // character names, modes match case.
  static const char* const kModes[] = {"stage", "random", "disaster", "online"};
  for (int i = 0; i < 4; ++i)
    if (name == kModes[i]) return i;
  return std::nullopt;
}

std::optional<StageStartRequest>& StageStartRequest::Current() {
  static std::optional<StageStartRequest> current;
  return current;
}

std::string SandboxOutcome::Describe() const {
  return fmt::format("battle {}: {:.1f} s, {}/{} yokai defeated, damage dealt {}, damage taken {}",
                     won ? "won" : "lost", seconds, enemiesDefeated, enemyCount, damageDealt, damageTaken);
}

}  // namespace yorunagi
