/*
 * Generates and processes the raw sound: seeded noise, wavetables, a filter and envelopes feed the
 * instrument functions, which mix notes into a shared StereoBuffer. Each instrument turns its
 * start time into a frame, limits its length to the buffer, and adds samples on top of what is
 * there. AddReverb works on the mix so far, so notes added after it stay dry. ToPcm16 converts the
 * finished buffer to integers and clips whatever exceeds full scale.
 */
#include "platform/audio/SynthDsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace yorunagi::platform::synth {

// The multiplier is odd, so different seeds always give different starting states, and the added
// constant keeps seed 0 from starting at zero.
SynthNoise::SynthNoise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

std::uint64_t SynthNoise::NextBits() {
  // splitmix64: tiny, fast and the same on every platform.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can be
// 0 but never reaches 1.
double SynthNoise::Uniform01() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }

float SynthNoise::Signed() { return static_cast<float>(Uniform01() * 2.0 - 1.0); }

// A count of zero or less returns 0 without drawing a number, so the sequence that follows doesn't
// shift.
int SynthNoise::Below(int count) {
  return count <= 0 ? 0 : static_cast<int>(NextBits() % static_cast<std::uint64_t>(count));
}

bool SynthNoise::Chance(double probability) { return Uniform01() < probability; }

// Maps pan to a quarter circle so that the squares of both gains add up to 1 and loudness stays
// even. Pan -1 gives 1 and 0, the centre gives about 0.707 on both sides.
PanGains PanGains::From(double pan) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

StereoBuffer::StereoBuffer(std::size_t frames, int sampleRate)
    : left(frames, 0.0f), right(frames, 0.0f), sampleRate_(sampleRate) {}

std::size_t StereoBuffer::FrameAt(double seconds) const {
  if (seconds <= 0) return 0;
  return static_cast<std::size_t>(std::llround(seconds * sampleRate_));
}

// Mixes only the frames both buffers have; the rest of a longer source is dropped.
void StereoBuffer::AddBuffer(const StereoBuffer& other, float gain) {
  const std::size_t frames = std::min(Frames(), other.Frames());
  for (std::size_t i = 0; i < frames; ++i) {
    left[i] += other.left[i] * gain;
    right[i] += other.right[i] * gain;
  }
}

float StereoBuffer::Peak() const {
  float peak = 0;
  for (std::size_t i = 0; i < Frames(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  return peak;
}

double StereoBuffer::Rms() const {
  if (Frames() == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < Frames(); ++i) sum += double(left[i]) * left[i] + double(right[i]) * right[i];
  return std::sqrt(sum / (2.0 * Frames()));
}

void StereoBuffer::Scale(float gain) {
  for (auto& s : left) s *= gain;
  for (auto& s : right) s *= gain;
}

std::vector<std::int16_t> StereoBuffer::ToPcm16() const {
  auto convert = [](float sample) {
    // Clamping comes before the conversion because louder values wouldn't fit in 16 bits. Scaling
    // by 32767 keeps both signs symmetric, so -1 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  };
  std::vector<std::int16_t> out(Frames() * 2);
  for (std::size_t i = 0; i < Frames(); ++i) {
    out[2 * i] = convert(left[i]);
    out[2 * i + 1] = convert(right[i]);
  }
  return out;
}

// Adds six sine harmonics, where harmonic n has the level brightness^(n-1) / n, then scales the
// peak to 1. A brightness of 0.5 gives 1, 0.25, 0.083 and so on; 0 leaves a plain sine.
Wavetable Wavetable::Harmonic(double brightness) {
  Wavetable wave;
  wave.table_.resize(kSize + 1);
  double peak = 0;
  for (std::size_t i = 0; i < kSize; ++i) {
    const double phase = 2.0 * kPi * static_cast<double>(i) / kSize;
    double value = 0;
    double amplitude = 1.0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic) {
      value += amplitude / harmonic * std::sin(harmonic * phase);
      amplitude *= brightness;
    }
    wave.table_[i] = static_cast<float>(value);
    peak = std::max(peak, std::fabs(value));
  }
  for (auto& v : wave.table_) v = static_cast<float>(v / peak);
  // The extra last entry repeats the first, so interpolation in the final slot can read index + 1
  // and joins the next cycle smoothly.
  wave.table_[kSize] = wave.table_[0];
  return wave;
}

const Wavetable& Wavetable::Sine() {
  // Built once on first use; C++ makes this initialisation safe when several threads arrive
  // together.
  static const Wavetable sine = Harmonic(0.0);
  return sine;
}

// Phase counts cycles, not radians: 2.25 and -0.75 both read a quarter of the way through the
// table.
float Wavetable::At(double phase) const {
  const double position = (phase - std::floor(phase)) * kSize;
  const auto index = static_cast<std::size_t>(position);
  const float fraction = static_cast<float>(position - static_cast<double>(index));
  return table_[index] + (table_[index + 1] - table_[index]) * fraction;
}

void StateVariableFilter::Set(double cutoffHz, double q, int sampleRate) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at 45
  // percent of it, 19845 Hz at 44100.
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(kPi * cutoff / sampleRate);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// Each call advances the two stored states by one sample, so a filter must see its input in order
// and can't be shared between sounds. High-pass is what remains of the input after the low and the
// scaled band parts are taken away.
float StateVariableFilter::Process(float input, Mode mode) {
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode) {
    case Mode::LowPass: return static_cast<float>(v2);
    case Mode::BandPass: return static_cast<float>(v1);
    case Mode::HighPass: return static_cast<float>(input - k_ * v1 - v2);
  }
  return 0.0f;
}

double DecayGain(double secondsSinceStart, double t60) {
  if (t60 <= 0) return 0;
  // The constant is the natural logarithm of 1000, so the gain is 0.001, or -60 dB, after t60
  // seconds and about 0.032 after half of that.
  return std::exp(-6.907755 * secondsSinceStart / t60);
}

// Rises along half a cosine from 0 to 1, flat at both ends, and passes 0.5 midway. A zero length
// counts as already finished, which also avoids dividing by zero.
double Ramp(double secondsSinceStart, double seconds) {
  if (seconds <= 0 || secondsSinceStart >= seconds) return 1.0;
  if (secondsSinceStart <= 0) return 0.0;
  return 0.5 - 0.5 * std::cos(kPi * secondsSinceStart / seconds);
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractions of a note work
// too.
double MidiToFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

namespace {

// Frames a sound may write from `start`, never past the buffer.
std::size_t FramesAvailable(const StereoBuffer& out, std::size_t first, double seconds) {
  // Has to come before the subtraction, which is unsigned and would wrap to a huge count for a
  // start past the end.
  if (first >= out.Frames()) return 0;
  const auto wanted = static_cast<std::size_t>(std::max(0.0, seconds) * out.SampleRate());
  return std::min(wanted, out.Frames() - first);
}

// Closing fade so a sound cut at its end never clicks.
double EndFade(std::size_t frame, std::size_t frames, int sampleRate) {
  constexpr double kFadeSeconds = 0.03;
  const std::size_t remaining = frames - frame;
  // The frame count passed in is already cut to the buffer, so the fade also covers sounds that
  // run into its end. At 44100 Hz it takes the last 1323 frames.
  if (static_cast<double>(remaining) >= kFadeSeconds * sampleRate) return 1.0;
  return Ramp(static_cast<double>(remaining) / sampleRate, kFadeSeconds);
}

}  // namespace

// Models a plucked string as a delay line filled with noise that feeds back into itself
// (Karplus-Strong). The length of the loop sets the pitch, the averaging makes high tones fade
// first, and the loop gain sets how long the note rings.
void AddPluck(StereoBuffer& out, const PluckNote& note) {
  const int rate = out.SampleRate();
  const double frequency = std::clamp(note.frequency, 30.0, rate / 4.0);
  // Loop delay = buffer + half a sample (averaging) + fractional allpass delay.
  const double total = rate / frequency;
  // At 44100 Hz a 440 Hz note needs 100.227 samples: 99 in the buffer, 0.5 from averaging and
  // 0.727 from the allpass, whose coefficient becomes about 0.158. Whole samples alone would put
  // high notes audibly out of tune.
  int length = static_cast<int>(std::floor(total - 0.5));
  double fraction = total - 0.5 - length;
  // A tiny fraction would push the coefficient close to 1, where the allpass itself rings.
  // Borrowing a sample turns 0.05 into 1.05 and the coefficient into about -0.024.
  if (fraction < 0.1) {
    --length;
    fraction += 1.0;
  }
  length = std::max(length, 2);
  const double allpass = (1.0 - fraction) / (1.0 + fraction);
  // Loses 60 dB over frequency * ringSeconds trips round the loop. For 440 Hz and 2 s that is 880
  // trips at about 0.992 each.
  const double loopGain = std::pow(0.001, 1.0 / (frequency * std::max(note.ringSeconds, 0.05)));

  // Excitation: soft noise burst with a pick-position notch pattern.
  SynthNoise noise(note.seed);
  std::vector<double> line(static_cast<std::size_t>(length));
  // Capped below 1 because full smoothing would let no noise through and leave the string silent.
  const double smoothing = std::clamp(1.0 - note.brightness, 0.0, 0.95);
  double low = 0;
  for (auto& v : line) {
    low = low * smoothing + noise.Signed() * (1.0 - smoothing);
    v = low;
  }
  const int pick = std::max(1, static_cast<int>(length * 0.13));
  std::vector<double> picked(line.size());
  double mean = 0;
  for (int i = 0; i < length; ++i) {
    picked[static_cast<std::size_t>(i)] =
        line[static_cast<std::size_t>(i)] - 0.8 * line[static_cast<std::size_t>((i + pick) % length)];
    mean += picked[static_cast<std::size_t>(i)];
  }
  // The averaging passes a constant offset unchanged, so one left in the noise would circulate for
  // the whole note.
  mean /= length;
  // The tiny starting value avoids a division by zero. Scaling to the peak gives each seed the
  // same starting level.
  double peak = 1e-9;
  for (auto& v : picked) {
    v -= mean;
    peak = std::max(peak, std::fabs(v));
  }
  for (auto& v : picked) v /= peak;
  line = std::move(picked);

  const std::size_t first = out.FrameAt(note.start);
  const std::size_t frames = FramesAvailable(out, first, note.ringSeconds);
  const PanGains pan = PanGains::From(note.pan);
  double previous = 0, apIn = 0, apOut = 0;
  std::size_t index = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double current = line[index];
    // Averaging neighbours softens the highs on each trip and adds the half sample of delay
    // counted above.
    const double averaged = 0.5 * (current + previous);
    previous = current;
    const double tuned = allpass * averaged + apIn - allpass * apOut;
    apIn = averaged;
    apOut = tuned;
    // Written only after the old value was read, so this sample is heard again one trip later.
    line[index] = tuned * loopGain;
    if (++index == line.size()) index = 0;
    const double seconds = static_cast<double>(i) / rate;
    const double envelope = Ramp(seconds, 0.002) * EndFade(i, frames, rate);
    out.Add(first + i, static_cast<float>(current * envelope * note.gain), pan);
  }
}

namespace {

// Per-sample factor of an exponential decay reaching -60 dB after `t60` seconds.
double DecayStep(double t60, int sampleRate) { return std::exp(-6.907755 / (t60 * sampleRate)); }

}  // namespace

// Layers a sine body, a higher sine overtone and filtered noise for the slap, each with its own
// decay. A rim hit ignores the pitch, has no overtone or bend, and uses a short tone with
// band-passed noise.
void AddDrum(StereoBuffer& out, const DrumHit& hit) {
  const int rate = out.SampleRate();
  const std::size_t first = out.FrameAt(hit.start);
  // The floor also keeps the divisor in DecayStep above zero.
  const double decay = std::max(hit.decay, 0.02);
  const std::size_t frames = FramesAvailable(out, first, decay);
  const PanGains pan = PanGains::From(hit.pan);
  SynthNoise noise(hit.seed);
  StateVariableFilter skin;
  const bool rim = hit.kind == DrumHit::Kind::Rim;
  const double bodyPitch = rim ? 1850.0 : hit.kind == DrumHit::Kind::Small ? hit.pitch * 2.8 : hit.pitch;
  const double slapLevel = rim ? 1.6 : hit.kind == DrumHit::Kind::Small ? 1.2 : 0.7;
  skin.Set(rim ? 2600.0 : 900.0, rim ? 3.0 : 0.8, rate);
  // Decays run as per-sample multipliers: exp() per sample is the costly part of a drum.
  const double bodyStep = DecayStep(rim ? 0.05 : decay, rate);
  const double overtoneStep = DecayStep(decay * 0.4, rate);
  const double slapStep = DecayStep(rim ? 0.04 : 0.06, rate);
  // The pitch starts 70 percent high and falls back with an 18 ms time constant: an 80 Hz drum
  // begins at 136 Hz and is near 101 Hz after 18 ms.
  const double bendStep = std::exp(-1.0 / (0.018 * rate));
  double bodyGain = rim ? 0.5 : 1.0, overtoneGain = rim ? 0.0 : 0.3, slapGain = slapLevel, bend = rim ? 0.0 : 0.7;
  double phase = 0, overtonePhase = 0;
  const Wavetable& sine = Wavetable::Sine();
  const StateVariableFilter::Mode skinMode =
      rim ? StateVariableFilter::Mode::BandPass : StateVariableFilter::Mode::LowPass;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double increment = bodyPitch * (1.0 + bend) / rate;
    Wavetable::Step(phase, increment);
    double value = sine.AtUnit(phase) * bodyGain;
    // Parts already below -100 dB are skipped: most of a drum's length is its body alone.
    if (overtoneGain > 1e-5) {
      Wavetable::Step(overtonePhase, increment * 1.52);
      value += sine.AtUnit(overtonePhase) * overtoneGain;
    }
    if (slapGain > 1e-5) value += skin.Process(noise.Signed(), skinMode) * slapGain;
    bodyGain *= bodyStep;
    overtoneGain *= overtoneStep;
    slapGain *= slapStep;
    bend *= bendStep;
    const double envelope = Ramp(t, 0.001) * EndFade(i, frames, rate);
    out.Add(first + i, static_cast<float>(value * envelope * hit.gain), pan);
  }
}

void AddPad(StereoBuffer& out, const PadNote& note) {
  const int rate = out.SampleRate();
  const Wavetable& wave = note.wave ? *note.wave : Wavetable::Sine();
  const std::size_t first = out.FrameAt(note.start);
  const double total = note.length + note.release;
  const std::size_t frames = FramesAvailable(out, first, total);
  // Slight detuning makes the voices drift against each other: 220 Hz becomes about 219.1, 220 and
  // 220.8 Hz.
  constexpr std::array<double, 3> kDetuneCents{-7.0, 0.0, 6.0};
  constexpr std::array<double, 3> kSpread{-0.6, 0.0, 0.6};
  std::array<PanGains, 3> pans{};
  std::array<double, 3> steps{};
  // Separate starting phases keep the voices from all peaking together at the onset.
  std::array<double, 3> phases{0.0, 0.33, 0.67};
  for (std::size_t v = 0; v < 3; ++v) {
    pans[v] = PanGains::From(note.pan + kSpread[v]);
    steps[v] = std::min(note.frequency, rate * 0.2) * std::pow(2.0, kDetuneCents[v] / 1200.0) / rate;
  }
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = Ramp(t, note.attack);
    // Multiplies the attack rather than replacing it, so a note released before its attack is
    // complete fades from the level it has reached, without a jump.
    if (t > note.length) envelope *= 1.0 - Ramp(t - note.length, note.release);
    envelope *= EndFade(i, frames, rate);
    const float scaled = static_cast<float>(envelope * note.gain / 3.0);
    for (std::size_t v = 0; v < 3; ++v) {
      Wavetable::Step(phases[v], steps[v]);
      out.Add(first + i, wave.AtUnit(phases[v]) * scaled, pans[v]);
    }
  }
}

// Mixes a wavetable tone with noise filtered around twice the note's frequency, under one shared
// envelope.
void AddFlute(StereoBuffer& out, const FluteNote& note) {
  const int rate = out.SampleRate();
  const Wavetable& wave = note.wave ? *note.wave : Wavetable::Sine();
  const double release = 0.12;
  const std::size_t first = out.FrameAt(note.start);
  const std::size_t frames = FramesAvailable(out, first, note.length + release);
  const PanGains pan = PanGains::From(note.pan);
  SynthNoise noise(note.seed);
  StateVariableFilter breath;
  const double frequency = std::min(note.frequency, rate * 0.2);  // keeps the harmonics below Nyquist
  breath.Set(frequency * 2.0, 1.5, rate);
  double phase = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Vibrato waits 0.2 s, then grows over 0.3 s to 0.4 percent either way, about 1.8 Hz at 440
    // Hz. It changes the phase step, not the phase, so the wave stays continuous.
    const double vibrato = t < 0.2 ? 1.0 : 1.0 + 0.004 * Ramp(t - 0.2, 0.3) * Wavetable::Sine().At(5.2 * t);
    Wavetable::Step(phase, frequency * vibrato / rate);
    double envelope = Ramp(t, 0.07);
    if (t > note.length) envelope *= 1.0 - Ramp(t - note.length, release);
    envelope *= EndFade(i, frames, rate);
    // Breath starts at 0.95 and settles towards 0.35 with an 80 ms time constant, which gives the
    // note a noisy onset.
    const double air =
        breath.Process(noise.Signed(), StateVariableFilter::Mode::BandPass) * (0.35 + 0.6 * std::exp(-t / 0.08));
    out.Add(first + i, static_cast<float>((wave.AtUnit(phase) + air) * envelope * note.gain), pan);
  }
}

namespace {

// A feedback echo that repeats every buffer length. Damping low-passes the signal inside the loop,
// so each repeat is duller; feedback must stay below 1 for the echo to die away.
class Comb {
 public:
  explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
  float Process(float input, float feedback, float damping) {
    const float output = buffer_[index_];
    filtered_ = output * (1.0f - damping) + filtered_ * damping;
    buffer_[index_] = input + filtered_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return output;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
  float filtered_ = 0;
};

// Thickens the echoes: a single 1 comes out as -1 at once, then 1, 0.5 and 0.25, each one buffer
// length apart.
class Allpass {
 public:
  explicit Allpass(std::size_t length) : buffer_(length, 0.0f) {}
  float Process(float input) {
    const float delayed = buffer_[index_];
    const float output = delayed - input;
    buffer_[index_] = input + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return output;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

std::vector<float> ReverbSide(const std::vector<float>& input, std::size_t spread) {
  // Combs run side by side, then the allpasses in a row. The unequal lengths keep echoes from
  // piling up on the same frames.
  constexpr std::array<std::size_t, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1491};
  constexpr std::array<std::size_t, 2> kAllpasses{556, 441};
  std::vector<Comb> combs;
  combs.reserve(kCombs.size());
  for (auto length : kCombs) combs.emplace_back(length + spread);
  std::vector<Allpass> allpasses;
  allpasses.reserve(kAllpasses.size());
  for (auto length : kAllpasses) allpasses.emplace_back(length + spread);
  // No longer than the input, so the tail is cut at the buffer's end; room for it has to be there
  // already.
  std::vector<float> output(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    float sum = 0;
    // Each comb raises a steady input fivefold at feedback 0.8, so the small input factor keeps
    // the sum of six at 0.6.
    for (auto& comb : combs) sum += comb.Process(input[i] * 0.02f, 0.80f, 0.3f);
    for (auto& allpass : allpasses) sum = allpass.Process(sum);
    output[i] = sum;
  }
  return output;
}

}  // namespace

void AddReverb(StereoBuffer& buffer, double wet) {
  if (wet <= 0) return;
  std::vector<float> mono(buffer.Frames());
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (buffer.left[i] + buffer.right[i]);
  const auto left = ReverbSide(mono, 0);
  // Delays 23 frames longer than on the left make the sides differ, so the reverb sounds wide
  // although its input is mono. Both sides are computed before the buffer changes.
  const auto right = ReverbSide(mono, 23);
  const auto gain = static_cast<float>(wet * 3.0);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    buffer.left[i] += left[i] * gain;
    buffer.right[i] += right[i] * gain;
  }
}

}  // namespace yorunagi::platform::synth
