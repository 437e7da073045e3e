/*
 * Turns a clip into the bytes of a PCM WAV file, in memory or on disk. Encode writes a 44-byte
 * header and then the samples through small helpers that append to one byte vector; Write encodes
 * first and then puts the result in place through a temporary file and a rename.
 */
#include "platform/audio/WavFile.hpp"

#include <fstream>
#include <system_error>

namespace yorunagi::platform {
namespace {

// Low byte first, as RIFF requires: 0x1234 is appended as 0x34, 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
  constexpr std::uint16_t kBitsPerSample = 16;
  const std::uint16_t channels = AudioClip::kChannels;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
  const std::uint32_t blockAlign = channels * kBitsPerSample / 8;

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Size of what follows this field: the 44-byte header without its first 8 bytes, plus the
  // samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, static_cast<std::uint32_t>(clip.sampleRate));
  PutU32(out, static_cast<std::uint32_t>(clip.sampleRate) * blockAlign);
  PutU16(out, static_cast<std::uint16_t>(blockAlign));
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (std::int16_t sample : clip.samples) PutU16(out, static_cast<std::uint16_t>(sample));
  return out;
}

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path) {
  const auto bytes = Encode(clip);
  std::filesystem::path temporary = path;
  // A sibling of the target, so the rename stays within one directory.
  temporary += ".partial";
  {
    // The block closes the stream before the rename below, and the flush makes buffered write
    // errors show up here.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace yorunagi::platform
