#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace yorunagi::platform {

// 16-bit PCM RIFF/WAVE encoding of a clip, for the mixer (from memory) and for listening.
class WavFile {
 public:
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
  // False when the file cannot be written; an existing file is replaced only on success.
  static bool Write(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace yorunagi::platform
