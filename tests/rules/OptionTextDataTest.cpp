/*
 * Loads the shipped text table and formats the normal and EX option texts in Japanese and English
 * through StatusCalculator. A brace left in a result shows a text that could not be formatted, and
 * a key name in it shows a key that stood in for its text.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/DataTables.hpp"
#include "foundation/Localize.hpp"
#include "rules/StatusCalculator.hpp"

namespace yorunagi {
namespace {

// The shipped text table must hold a text for every option, with exactly the
// placeholders the option fills, in both languages.
TEST(OptionTextDataTest, EveryShippedOptionTextFormatsCompletely) {
  Entity_LocalizeTextData texts;
  ASSERT_EQ(TableLoader::Load(texts), std::nullopt);
  for (int code : {Localize::kJapaneseCode, Localize::kEnglishCode}) {
    auto lookup = [&texts, code](const std::string& key) { return Localize::Lookup(&texts, key, code); };
    for (int type = 1; type <= 25; ++type) {
      const std::string text = StatusCalculator::GetNormalOptionText(type, lookup);
      EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << "normal option " << type << ": " << text;
      EXPECT_EQ(text.find("NormalOptionText"), std::string::npos) << "normal option " << type;
    }
    // EX types start at 0 because type 0 has a key of its own, OptionText000, while normal option
    // 0 gives an empty string.
    for (int type = 0; type <= 56; ++type) {
      const std::string text = StatusCalculator::GetExoptionText(type, lookup);
      EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << "EX option " << type << ": " << text;
      EXPECT_EQ(text.find("OptionText"), std::string::npos) << "EX option " << type;
    }
  }
  const auto english = [&texts](const std::string& key) {
    return Localize::Lookup(&texts, key, Localize::kEnglishCode);
  };
  // An empty text would pass the checks above, so these two must also show their value.
  EXPECT_NE(StatusCalculator::GetNormalOptionText(16, english).find("10"), std::string::npos);
  EXPECT_NE(StatusCalculator::GetExoptionText(48, english).find("10"), std::string::npos);
}

}  // namespace
}  // namespace yorunagi
