#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace yorunagi::platform {

// A rendered sound: interleaved stereo 16-bit samples (the mixer plays them without a copy).
struct AudioClip {
  static constexpr int kChannels = 2;

  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  std::size_t FrameCount() const { return samples.size() / kChannels; }
  double DurationSeconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace yorunagi::platform
