// Option format texts ("HP +{0}%") as the item window shows them, for each option type.
#include "rules/StatusCalculator.hpp"
#include "support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::StatusCalculator;
  if (size == 0) return 0;
  const int type = data[0] % 60;
  const std::string text = yorunagi::fuzz::Text(data + 1, size - 1);
  const auto lookup = [&](const std::string&) { return std::string(text); };
  StatusCalculator::GetNormalOptionText(type, lookup);
  StatusCalculator::GetExoptionText(type, lookup);
  return 0;
}
