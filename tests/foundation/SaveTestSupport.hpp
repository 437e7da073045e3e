/*
 * Holds what the save tests share: whole files read and written as raw bytes, openssl as a second
 * cipher, and a fixture that points the global store at a folder of its own before each test and
 * back at the default one afterwards.
 */
#pragma once

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BuildSettings.hpp"
#include "foundation/SaveData.hpp"
#include "support/TempFolder.hpp"

namespace yorunagi::save_test {

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The unnamed stream closes at the end of the statement, so the bytes can be read back on the
  // next line.
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // As unsigned char, bytes above 0x7F do not turn negative and index outside the digits: 0xEF
  // gives "ef".
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

// The openssl command line as an independent cipher. The key stays out of test output.
inline bool RunOpenssl(const std::string& direction, const std::filesystem::path& in,
                       const std::filesystem::path& out) {
  // -nopad leaves the zero padding to the tests, and -A keeps the Base64 on one line. -K and -iv
  // expect hex.
  const std::string command = "openssl enc " + direction + " -aes-128-cbc -nopad -base64 -A -K " +
                              Hex(build_settings::kAesKey) + " -iv " + Hex(build_settings::kAesIV) + " -in '" +
                              in.string() + "' -out '" + out.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

using test_support::TempFolder;

// A fresh folder per test, and the store pointed at it.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveData::SetFolder(folder_); }
  void TearDown() override {
    // Both settings are global and would carry over into the next test.
    SaveFile::InterruptForTests(SaveFile::Interruption::None);
    SaveData::UseDefaultFolder();
  }

  std::filesystem::path SavePath() const { return folder_ / SaveData::DefaultFileName(); }
  std::filesystem::path BackupPath() const { return SaveFile(SavePath()).BackupPath(); }
  // Files in the folder whose name starts with the save's and holds `marker`.
  std::vector<std::filesystem::path> FilesNamed(const std::string& marker) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename().string().find(marker) != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }

  // Declared before folder_, because members are initialised in order and folder_ takes its path
  // from this one.
  TempFolder temp_{"yorunagi-save"};
  const std::filesystem::path folder_ = temp_.Path();
};

}  // namespace yorunagi::save_test
