#include <gtest/gtest.h>

#include <cstring>

#include "BuildSettings.hpp"

// The save key and IV must be exactly 16 characters or saves cannot be read.
TEST(BuildSettings, CipherSettingsHaveSixteenCharacters) {
  EXPECT_EQ(std::strlen(yorunagi::build_settings::kAesKey), 16u);
  EXPECT_EQ(std::strlen(yorunagi::build_settings::kAesIV), 16u);
}
