#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yorunagi::platform::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSampleRate = 44100;

// The synth's own deterministic noise. Kept apart from the gameplay random source so that
// rendering a clip never moves a gameplay draw.
class SynthNoise {
 public:
  explicit SynthNoise(std::uint64_t seed);
  std::uint64_t NextBits();
  double Uniform01();    // [0, 1)
  float Signed();        // [-1, 1)
  int Below(int count);  // [0, count)
  bool Chance(double probability);

 private:
  std::uint64_t state_;
};

// Equal-power stereo gains for a pan in [-1, 1].
struct PanGains {
  float left = 0.70710678f;
  float right = 0.70710678f;
  static PanGains From(double pan);
};

// The mix being rendered, one vector per side.
class StereoBuffer {
 public:
  StereoBuffer(std::size_t frames, int sampleRate = kSampleRate);

  std::size_t Frames() const { return left.size(); }
  int SampleRate() const { return sampleRate_; }
  std::size_t FrameAt(double seconds) const;
  void Add(std::size_t frame, float value, PanGains pan) {
    left[frame] += value * pan.left;
    right[frame] += value * pan.right;
  }
  void AddBuffer(const StereoBuffer& other, float gain);
  float Peak() const;
  double Rms() const;
  void Scale(float gain);
  // Interleaved 16-bit samples, clamped to full scale.
  std::vector<std::int16_t> ToPcm16() const;

  std::vector<float> left;
  std::vector<float> right;

 private:
  int sampleRate_;
};

// One period of a harmonic wave (partials 1..6 falling by `brightness`), read with linear interpolation.
class Wavetable {
 public:
  static Wavetable Harmonic(double brightness);
  static const Wavetable& Sine();
  float At(double phase) const;  // phase in cycles; only the fraction counts
  // Faster read for a phase already kept in [0, 1).
  float AtUnit(double phase) const {
    const double position = phase * kSize;
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    return table_[index] + (table_[index + 1] - table_[index]) * fraction;
  }
  // Advances a phase kept in [0, 1).
  static void Step(double& phase, double increment) {
    phase += increment;
    phase -= static_cast<double>(static_cast<long long>(phase));
  }

 private:
  static constexpr std::size_t kSize = 2048;
  std::vector<float> table_;
};

// Topology-preserving state-variable filter: stable at every cutoff below Nyquist.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };
  void Set(double cutoffHz, double q, int sampleRate);
  float Process(float input, Mode mode);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
};

// Gain of an exponential decay reaching -60 dB after `t60` seconds.
double DecayGain(double secondsSinceStart, double t60);

// Raised-cosine ramp 0 -> 1 over `seconds` (1 when seconds <= 0).
double Ramp(double secondsSinceStart, double seconds);

// Koto-like plucked string (Karplus-Strong with a tuned fractional delay and a pick-position comb).
struct PluckNote {
  double start = 0;
  double frequency = 440;
  double ringSeconds = 1.5;
  float gain = 0.5f;
  double pan = 0;
  double brightness = 0.6;
  std::uint64_t seed = 1;
};
void AddPluck(StereoBuffer& out, const PluckNote& note);

// Taiko-like drum: a body with a falling pitch and a skin slap; a rim click; a small high drum.
struct DrumHit {
  enum class Kind { Body, Rim, Small };
  Kind kind = Kind::Body;
  double start = 0;
  double pitch = 80;
  double decay = 0.6;
  float gain = 0.7f;
  double pan = 0;
  std::uint64_t seed = 1;
};
void AddDrum(StereoBuffer& out, const DrumHit& hit);

// Sustained pad note: three detuned voices spread across the stereo field.
struct PadNote {
  double start = 0;
  double length = 2;
  double frequency = 220;
  double attack = 0.6;
  double release = 0.8;
  float gain = 0.2f;
  double pan = 0;
  const Wavetable* wave = nullptr;
};
void AddPad(StereoBuffer& out, const PadNote& note);

// Breathy flute note with delayed vibrato.
struct FluteNote {
  double start = 0;
  double length = 0.5;
  double frequency = 660;
  float gain = 0.3f;
  double pan = 0;
  std::uint64_t seed = 1;
  const Wavetable* wave = nullptr;
};
void AddFlute(StereoBuffer& out, const FluteNote& note);

// Small stereo room (parallel damped combs into allpasses) added onto the buffer.
void AddReverb(StereoBuffer& buffer, double wet);

double MidiToFrequency(double midiNote);

}  // namespace yorunagi::platform::synth
