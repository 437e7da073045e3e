/*
 * Renders recipes into 16-bit stereo clips. RenderMusic mixes the voices into one buffer longer
 * than the loop, adds reverb, folds the overhang onto the start and sets the loudness;
 * RenderEffect mixes layers, fades the end and scales to a peak. For plucks and flutes,
 * RhythmEvents turns patterns into timed onsets, AssignPitches gives them scale degrees, and
 * DegreeToMidi makes those into notes. Random choices come from generators seeded by the recipe,
 * so adding, removing or reordering draws changes how existing clips sound. The code relies on the
 * limits that the recipe parser enforces, such as non-empty patterns and five-note scales.
 */
#include "platform/audio/ClipSynth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/audio/SynthDsp.hpp"

namespace yorunagi::platform {
namespace {

using namespace synth;

// Must equal the number of entries in a recipe's scale, since DegreeToMidi indexes by it.
constexpr int kDegreesPerOctave = 5;

// Rounds down, where plain division rounds toward zero. With divisor 5, -1 and -5 give -1 and -6
// gives -2; plain division would put -1 in octave 0 and leave a negative index.
int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

// Degrees run on past the octave in both directions. With scale {0, 2, 5, 7, 9} and root 62,
// degree 6 is one octave up at index 1, so 62 + 12 + 2 = 76; degree -1 is one octave down at index
// 4, so 62 - 12 + 9 = 59.
double DegreeToMidi(const std::vector<int>& scale, int rootMidi, int degree, int octave) {
  const int octaves = FloorDiv(degree, kDegreesPerOctave);
  const int index = degree - octaves * kDegreesPerOctave;
  return rootMidi + 12 * (octave + octaves) + scale[static_cast<std::size_t>(index)];
}

// One onset of a voice's rhythm.
struct NoteEvent {
  double start = 0;
  // In seconds, and grown by each '-' that follows.
  double length = 0;
  int bar = 0;
  int step = 0;
  // Length of the bar's pattern, kept so that AssignMelody can find the middle of the bar.
  int steps = 1;
  // Counts notes, not steps, so rests and holds do not advance an arpeggio.
  int indexInBar = 0;
  char symbol = 'x';
  bool accent = false;
  // Filled in by AssignPitches; drums leave it at 0.
  int degree = 0;
};

// Each pattern fills one bar, so its length sets the step. In a 2 s bar "X-.x" has steps of 0.5 s:
// an accented note at 0 lasting 1 s, then a plain one at 1.5 s. Events come out in time order,
// which AssignMelody needs.
std::vector<NoteEvent> RhythmEvents(const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  std::vector<NoteEvent> events;
  const double barSeconds = track.BarSeconds();
  bool holding = false;  // a '-' extends the last note only when nothing rests between
  for (int bar = 0; bar < track.bars; ++bar) {
    const std::string& pattern = voice.rhythm[static_cast<std::size_t>(bar) % voice.rhythm.size()];
    const double stepSeconds = barSeconds / static_cast<double>(pattern.size());
    int indexInBar = 0;
    for (std::size_t step = 0; step < pattern.size(); ++step) {
      const char symbol = pattern[step];
      // A space takes up a step like '.', so it cannot be used just to group symbols.
      if (symbol == '.' || symbol == ' ') {
        holding = false;
        continue;
      }
      if (symbol == '-') {
        // The flag survives the bar line, so a leading '-' extends the previous bar's last note,
        // by steps of the current bar. It is set only after a push, so back() is valid here.
        if (holding) events.back().length += stepSeconds;
        continue;
      }
      NoteEvent event;
      event.start = bar * barSeconds + static_cast<double>(step) * stepSeconds;
      event.length = stepSeconds;
      event.bar = bar;
      event.step = static_cast<int>(step);
      event.steps = static_cast<int>(pattern.size());
      event.indexInBar = indexInBar++;
      event.symbol = static_cast<char>(std::tolower(static_cast<unsigned char>(symbol)));
      event.accent = std::isupper(static_cast<unsigned char>(symbol)) != 0;
      events.push_back(event);
      holding = true;
    }
  }
  return events;
}

// The result is a scale degree, not a semitone. Voices that ignore the chords stay on degree 0.
int ChordRoot(const MusicVoiceRecipe& voice, const MusicRecipe& track, int bar) {
  if (!voice.followChords) return 0;
  return track.chords[static_cast<std::size_t>(bar) % track.chords.size()];
}

// Mirrors a degree at the ends of the range instead of clamping, so melodies turn round rather
// than stick. In 0 to 7, 9 becomes 5 and -2 becomes 2. The early return matters: in a range of one
// degree the loop might never end.
int Reflect(int degree, int low, int high) {
  if (high <= low) return low;
  while (degree < low || degree > high) degree = degree < low ? 2 * low - degree : 2 * high - degree;
  return degree;
}

// Nearest degree to `target` among chord tones (root + 0, 2, 4 in any octave) within range.
int NearestChordTone(int target, int root, int low, int high) {
  // Starting from the target means it comes back unchanged when the range holds no chord tone.
  int best = target;
  int bestDistance = 1 << 20;
  for (int degree = low; degree <= high; ++degree) {
    // The second modulo makes the remainder non-negative for degrees below the root.
    const int relative = ((degree - root) % kDegreesPerOctave + kDegreesPerOctave) % kDegreesPerOctave;
    if (relative != 0 && relative != 2 && relative != 4) continue;
    const int distance = std::abs(degree - target);
    // The strict comparison lets the lower degree win a tie: with root 1 and target 4, degrees 3
    // and 5 are equally near and 3 is taken.
    if (distance < bestDistance) best = degree, bestDistance = distance;
  }
  return best;
}

// Stepwise melody: the same motif contour every phrase, bent to each bar's chord, a few notes varied,
// ending on the tonic so the loop resolves into its own start.
void AssignMelody(std::vector<NoteEvent>& events, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  // Pairs of cumulative bound and step. The gap to the previous bound is the chance of that step:
  // 28% for -1, 12% for 0, 30% for +1. A draw of 0.45 passes 0.10 and 0.38, stops at 0.50 and
  // repeats the note.
  constexpr double kDeltaTable[][2] = {{0.10, -2}, {0.38, -1}, {0.50, 0}, {0.80, 1}, {0.92, 2}, {0.96, 3}, {1.00, -3}};
  // Two generators on purpose: motif restarts with each phrase to repeat the contour, while this
  // one runs through the whole track so the changes differ between phrases.
  SynthNoise variation(voice.seed * 7919 + 17);
  std::optional<SynthNoise> motif;
  int phrase = -1;
  int current = 0;
  for (auto& event : events) {
    const int root = ChordRoot(voice, track, event.bar);
    // Phrase starts at -1, so the first event enters here and creates motif before it is used
    // below.
    if (event.bar / voice.motifBars != phrase) {
      phrase = event.bar / voice.motifBars;
      motif.emplace(voice.seed);
      // Every phrase begins on a chord tone near the middle of the range. For 0 to 7 over root 0
      // the middle is 3, and the tie between 2 and 4 goes to 2.
      current = NearestChordTone((voice.rangeLow + voice.rangeHigh) / 2, root, voice.rangeLow, voice.rangeHigh);
      event.degree = current;
      continue;
    }
    const double draw = motif->Uniform01();
    int delta = 0;
    for (const auto& entry : kDeltaTable) {
      if (draw < entry[0]) {
        delta = static_cast<int>(entry[1]);
        break;
      }
    }
    int candidate = Reflect(current + delta, voice.rangeLow, voice.rangeHigh);
    // The first step and the exact middle, such as step 4 of 8. A pattern of odd length has no
    // middle step.
    const bool strongBeat = event.step == 0 || event.step * 2 == event.steps;
    if (strongBeat) candidate = NearestChordTone(candidate, root, voice.rangeLow, voice.rangeHigh);
    // Comes after the chord snap, so even a strong beat may move one degree off its chord.
    if (variation.Chance(voice.variation)) {
      candidate = Reflect(candidate + (variation.Chance(0.5) ? 1 : -1), voice.rangeLow, voice.rangeHigh);
    }
    // The varied degree is carried on, so one variation shifts the notes after it until the next
    // snap or phrase.
    current = candidate;
    event.degree = current;
  }
  if (!events.empty()) {
    auto& last = events.back();
    // The ending ignores the bar's chord and aims for degree 0 in some octave. In a range of 0 to
    // 7, degree 4 rounds to 5 and is used; in 1 to 4 the 5 would be out of range, so the chord
    // tone 4 stays.
    last.degree = NearestChordTone(last.degree, 0, voice.rangeLow, voice.rangeHigh);
    const int tonic = static_cast<int>(std::lround(last.degree / double(kDegreesPerOctave))) * kDegreesPerOctave;
    if (tonic >= voice.rangeLow && tonic <= voice.rangeHigh) last.degree = tonic;
  }
}

// Walks up the voicing and back without repeating the end notes. Three entries give a cycle of 4
// and the indexes 0, 1, 2, 1. A single entry needs the special cycle of 1, as the formula would
// give 0 and a modulo by zero. The figure restarts at each bar.
void AssignArpeggio(std::vector<NoteEvent>& events, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  const int count = static_cast<int>(voice.voicing.size());
  const int cycle = count > 1 ? 2 * count - 2 : 1;
  for (auto& event : events) {
    const int position = event.indexInBar % cycle;
    const int index = position < count ? position : cycle - position;
    event.degree = ChordRoot(voice, track, event.bar) + voice.voicing[static_cast<std::size_t>(index)];
  }
}

// An 'o' plays three degrees above the chord root. From degree 0 that is 7 semitones in the named
// scales, except iwato, where it is 6.
void AssignBass(std::vector<NoteEvent>& events, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  for (auto& event : events) event.degree = ChordRoot(voice, track, event.bar) + (event.symbol == 'o' ? 3 : 0);
}

// Needs events from RhythmEvents, since every mode reads their bar, step or symbol.
void AssignPitches(std::vector<NoteEvent>& events, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  switch (voice.mode) {
    case MusicVoiceRecipe::Mode::Melody: AssignMelody(events, voice, track); break;
    case MusicVoiceRecipe::Mode::Arpeggio: AssignArpeggio(events, voice, track); break;
    case MusicVoiceRecipe::Mode::Bass: AssignBass(events, voice, track); break;
  }
}

// A player's touch: tiny timing and strength differences, always the same for the same seed.
struct Touch {
  double start;
  // Already includes the voice's gain and the accent.
  float gain;
  double pan;
};

// Shifts a note by up to 4 ms and its pan by up to 0.1 either way. Plain notes get 0.72 of an
// accented one's strength. The start is held at 0 because the first note could otherwise fall
// before the buffer.
Touch Humanize(const NoteEvent& event, const MusicVoiceRecipe& voice, SynthNoise& noise) {
  const double jitter = (noise.Uniform01() - 0.5) * 0.008;
  const float strength = static_cast<float>(0.85 + 0.15 * noise.Uniform01()) * (event.accent ? 1.0f : 0.72f);
  return {std::max(0.0, event.start + jitter), voice.gain * strength, voice.pan + (noise.Uniform01() - 0.5) * 0.2};
}

void RenderPlucks(StereoBuffer& out, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  auto events = RhythmEvents(voice, track);
  AssignPitches(events, voice, track);
  // Plucks, flutes and drums add different offsets, so voices that share a seed do not share their
  // touch.
  SynthNoise noise(voice.seed + 101);
  for (const auto& event : events) {
    const Touch touch = Humanize(event, voice, noise);
    PluckNote note;
    note.start = touch.start;
    note.frequency = MidiToFrequency(DegreeToMidi(track.scale, track.rootMidi, event.degree, voice.octave));
    // The ring comes from the voice and not from the event's length, so a '-' in a pluck's rhythm
    // works like a rest.
    note.ringSeconds = voice.decay;
    note.gain = touch.gain;
    note.pan = touch.pan;
    note.brightness = voice.brightness * (event.accent ? 1.0 : 0.85);
    note.seed = noise.NextBits();
    AddPluck(out, note);
  }
}

void RenderFlute(StereoBuffer& out, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  auto events = RhythmEvents(voice, track);
  AssignPitches(events, voice, track);
  // The notes hold a pointer to this table, so it must live until the last AddFlute call.
  const Wavetable wave = Wavetable::Harmonic(voice.brightness * 0.5);
  SynthNoise noise(voice.seed + 202);
  for (const auto& event : events) {
    const Touch touch = Humanize(event, voice, noise);
    FluteNote note;
    note.start = touch.start;
    // Leaves a short gap before the next note: a 0.5 s event sounds for 0.46 s.
    note.length = event.length * 0.92;
    note.frequency = MidiToFrequency(DegreeToMidi(track.scale, track.rootMidi, event.degree, voice.octave));
    note.gain = touch.gain;
    // Takes the voice's pan without the jitter, so a flute stays in one place.
    note.pan = voice.pan;
    note.seed = noise.NextBits();
    note.wave = &wave;
    AddFlute(out, note);
  }
}

void RenderDrums(StereoBuffer& out, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  const auto events = RhythmEvents(voice, track);
  SynthNoise noise(voice.seed + 303);
  for (const auto& event : events) {
    const Touch touch = Humanize(event, voice, noise);
    DrumHit hit;
    hit.start = touch.start;
    hit.pitch = voice.pitch;
    hit.decay = voice.decay;
    hit.gain = touch.gain;
    hit.pan = touch.pan;
    hit.seed = noise.NextBits();
    // Symbols pick the sound here instead of a pitch. Any other symbol, such as 'x', keeps the hit
    // as set up above.
    switch (event.symbol) {
      case 'r': hit.kind = DrumHit::Kind::Rim; break;
      // Small drums ring for 0.25 s at most, whatever the voice's decay.
      case 's': hit.kind = DrumHit::Kind::Small, hit.decay = std::min(voice.decay, 0.25); break;
      case 'o': hit.gain *= 0.55f; break;
      default: break;
    }
    AddDrum(out, hit);
  }
}

void RenderPad(StereoBuffer& out, const MusicVoiceRecipe& voice, const MusicRecipe& track) {
  const Wavetable wave = Wavetable::Harmonic(voice.brightness);
  const double barSeconds = track.BarSeconds();
  // Divides by the square root because separate tones add up roughly in power. Three notes each
  // get about 0.58 of the gain.
  const float toneGain = voice.gain / std::sqrt(static_cast<float>(voice.voicing.size()));
  int bar = 0;
  while (bar < track.bars) {
    // Bars holding the same chord make one long note, so nothing re-attacks.
    const int root = ChordRoot(voice, track, bar);
    // With chords {0, 0, 2, 2} each note spans two bars. A voice that ignores the chords becomes
    // one note as long as the track.
    int end = bar + 1;
    while (end < track.bars && ChordRoot(voice, track, end) == root) ++end;
    for (std::size_t i = 0; i < voice.voicing.size(); ++i) {
      PadNote note;
      note.start = bar * barSeconds;
      note.length = (end - bar) * barSeconds;
      note.frequency =
          MidiToFrequency(DegreeToMidi(track.scale, track.rootMidi, root + voice.voicing[i], voice.octave));
      note.attack = voice.attack;
      note.release = voice.release;
      note.gain = toneGain;
      // Spreads the chord evenly around the voice's pan: three notes sit at -0.25, 0 and +0.25
      // from it.
      note.pan = voice.pan + (static_cast<double>(i) - (voice.voicing.size() - 1) / 2.0) * 0.25;
      note.wave = &wave;
      AddPad(out, note);
    }
    bar = end;
  }
}

// Loudness-matched, peak-safe final gain.
void Normalize(StereoBuffer& buffer, double targetRms, float peakLimit) {
  const double rms = buffer.Rms();
  const float peak = buffer.Peak();
  // Silence has nothing to scale and would divide by zero.
  if (rms <= 0 || peak <= 0) return;
  // The smaller gain wins, so the peak limit overrides the loudness target. With RMS 0.05, peak
  // 0.5, target 0.10 and limit 0.6, the gains are 2 and 1.2; 1.2 is used and the RMS ends at 0.06.
  buffer.Scale(static_cast<float>(std::min(targetRms / rms, static_cast<double>(peakLimit / peak))));
}

AudioClip ToClip(const std::string& name, const StereoBuffer& buffer) {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = buffer.SampleRate();
  clip.samples = buffer.ToPcm16();
  return clip;
}

// Phase counts cycles, not radians, and step is the number of cycles per sample.
double WaveAt(EffectLayerRecipe::Wave wave, double phase, double step) {
  // PolyBLEP smooths the jumps of square and saw so high sweeps do not alias harshly.
  auto blep = [step](double t) {
    // The correction is nonzero only within one step of the jump, just after it here and just
    // before it below.
    if (t < step) {
      t /= step;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
      t = (t - 1.0) / step;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  };
  const double t = phase - std::floor(phase);
  switch (wave) {
    case EffectLayerRecipe::Wave::Sine: return Wavetable::Sine().At(t);
    case EffectLayerRecipe::Wave::Triangle: return 1.0 - 4.0 * std::fabs(t - 0.5);
    // At the wrap the correction brings both sides to 0, so the saw crosses the jump in the
    // middle.
    case EffectLayerRecipe::Wave::Saw: return 2.0 * t - 1.0 - blep(t);
    case EffectLayerRecipe::Wave::Square: {
      double value = t < 0.5 ? 1.0 : -1.0;
      value += blep(t);
      // The square also falls at half a cycle, so the phase is moved by 0.5 to put that jump at 0,
      // and the correction is subtracted.
      const double shifted = t + 0.5 - std::floor(t + 0.5);
      value -= blep(shifted);
      return value;
    }
  }
  return 0.0;
}

struct LayerTiming {
  std::size_t first;
  std::size_t frames;
  // The full length in seconds, even when frames was cut at the end of the clip, so glides and
  // pans keep their pace.
  double duration;
};

LayerTiming TimingOf(const EffectLayerRecipe& layer, const StereoBuffer& out) {
  const double duration = layer.attack + layer.decay;
  const std::size_t first = out.FrameAt(layer.start);
  std::size_t frames = 0;
  // Besides skipping layers that start past the end, this keeps the unsigned subtraction from
  // wrapping.
  if (first < out.Frames()) {
    frames = std::min(out.Frames() - first, static_cast<std::size_t>(duration * out.SampleRate()));
  }
  return {first, frames, duration};
}

double LayerEnvelope(const EffectLayerRecipe& layer, double t) {
  // The decay clock stands at 0 during the attack and starts when it ends.
  return Ramp(t, layer.attack) * DecayGain(std::max(0.0, t - layer.attack), layer.decay);
}

// Moves by equal ratios, as pitch is heard: halfway from 200 to 800 is 400, not 500. After the
// sweep it stays at the end value. From must not be 0.
double Glide(double from, double to, double t, double sweep) {
  const double progress = std::clamp(sweep > 0 ? t / sweep : 1.0, 0.0, 1.0);
  return from * std::pow(to / from, progress);
}

PanGains PanAt(const EffectLayerRecipe& layer, double t, double duration) {
  const double progress = duration > 0 ? std::clamp(t / duration, 0.0, 1.0) : 0.0;
  return PanGains::From(layer.pan + (layer.panTo - layer.pan) * progress);
}

void RenderTone(StereoBuffer& out, const EffectLayerRecipe& layer) {
  const auto timing = TimingOf(layer, out);
  const double rate = out.SampleRate();
  const double sweep = layer.sweep > 0 ? layer.sweep : timing.duration;
  double partialSum = 0;
  // Absolute values, so that negative amplitudes cannot shrink the divisor and let the sum pass
  // full scale.
  for (const auto& [ratio, amplitude] : layer.partials) partialSum += std::fabs(amplitude);
  double phase = 0;
  for (std::size_t i = 0; i < timing.frames; ++i) {
    const double t = i / rate;
    double frequency = Glide(layer.from, layer.to, t, sweep);
    if (layer.vibratoDepth > 0)
      frequency *= std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(2 * kPi * layer.vibratoRate * t));
    const double step = frequency / rate;
    // Adding up steps keeps the wave continuous while the frequency moves. The phase is not
    // wrapped, because a partial with a ratio such as 2.7 would jump at each wrap.
    phase += step;
    double value = 0;
    if (layer.partials.empty()) {
      value = WaveAt(layer.wave, phase, step);
    } else {
      for (const auto& [ratio, amplitude] : layer.partials) value += amplitude * Wavetable::Sine().At(phase * ratio);
      // The floor avoids a division by zero when all amplitudes are 0.
      value /= std::max(partialSum, 1e-9);
    }
    out.Add(timing.first + i, static_cast<float>(value * LayerEnvelope(layer, t) * layer.gain),
            PanAt(layer, t, timing.duration));
  }
}

void RenderNoise(StereoBuffer& out, const EffectLayerRecipe& layer, std::uint64_t seed) {
  const auto timing = TimingOf(layer, out);
  const double rate = out.SampleRate();
  const double sweep = layer.sweep > 0 ? layer.sweep : timing.duration;
  const auto mode = layer.filter == EffectLayerRecipe::Filter::LowPass    ? StateVariableFilter::Mode::LowPass
                    : layer.filter == EffectLayerRecipe::Filter::HighPass ? StateVariableFilter::Mode::HighPass
                                                                          : StateVariableFilter::Mode::BandPass;
  SynthNoise noise(seed);
  StateVariableFilter filter;
  for (std::size_t i = 0; i < timing.frames; ++i) {
    const double t = i / rate;
    // From and to are cutoffs here. Updating every 16 samples saves work, and i = 0 makes sure the
    // filter is set before its first sample.
    if (i % 16 == 0) filter.Set(Glide(layer.from, layer.to, t, sweep), layer.q, out.SampleRate());
    const float value = filter.Process(noise.Signed(), mode);
    out.Add(timing.first + i, static_cast<float>(value * LayerEnvelope(layer, t) * layer.gain),
            PanAt(layer, t, timing.duration));
  }
}

void RenderPluckLayer(StereoBuffer& out, const EffectLayerRecipe& layer, std::uint64_t seed) {
  for (std::size_t k = 0; k < layer.notes.size(); ++k) {
    PluckNote note;
    // Notes start one step apart; a step of 0 strikes them together as a chord.
    note.start = layer.start + static_cast<double>(k) * layer.step;
    note.frequency = MidiToFrequency(DegreeToMidi(layer.scale, layer.rootMidi, layer.notes[k], 0));
    note.ringSeconds = layer.decay;
    note.gain = layer.gain;
    note.pan =
        layer.pan + (layer.panTo - layer.pan) * (layer.notes.size() > 1 ? double(k) / (layer.notes.size() - 1) : 0.0);
    note.brightness = layer.brightness;
    note.seed = seed + k;
    AddPluck(out, note);
  }
}

// Uses neither attack nor panTo, so a drum layer keeps one position.
void RenderDrumLayer(StereoBuffer& out, const EffectLayerRecipe& layer, std::uint64_t seed) {
  DrumHit hit;
  hit.kind = layer.drumKind == "rim"     ? DrumHit::Kind::Rim
             : layer.drumKind == "small" ? DrumHit::Kind::Small
                                         : DrumHit::Kind::Body;
  hit.start = layer.start;
  hit.pitch = layer.pitch;
  hit.decay = layer.decay;
  hit.gain = layer.gain;
  hit.pan = layer.pan;
  hit.seed = seed;
  AddDrum(out, hit);
}

}  // namespace

AudioClip ClipSynth::RenderMusic(const MusicRecipe& recipe) {
  const int rate = kSampleRate;
  const auto loopFrames = static_cast<std::size_t>(std::llround(recipe.LoopSeconds() * rate));
  // Room for the longest ring and the reverb tail past the last bar.
  const auto tailFrames = std::min(loopFrames, static_cast<std::size_t>((recipe.BarSeconds() + 4.5) * rate));
  // The tail is no longer than the loop, so the fold below cannot write past the loop's end.
  StereoBuffer mix(loopFrames + tailFrames, rate);
  for (const auto& voice : recipe.voices) {
    switch (voice.type) {
      case MusicVoiceRecipe::Type::Pluck: RenderPlucks(mix, voice, recipe); break;
      case MusicVoiceRecipe::Type::Flute: RenderFlute(mix, voice, recipe); break;
      case MusicVoiceRecipe::Type::Drum: RenderDrums(mix, voice, recipe); break;
      case MusicVoiceRecipe::Type::Pad: RenderPad(mix, voice, recipe); break;
    }
  }
  // Must come before the fold, so that the reverb's own tail is carried to the start as well.
  AddReverb(mix, recipe.reverb);
  // Fold the tail onto the head: played in a loop, the end now runs straight into the start.
  for (std::size_t i = loopFrames; i < mix.Frames(); ++i) {
    mix.left[i - loopFrames] += mix.left[i];
    mix.right[i - loopFrames] += mix.right[i];
  }
  // Cut only after the fold, which still reads these frames.
  mix.left.resize(loopFrames);
  mix.right.resize(loopFrames);
  // Music sits under the effects: quieter on average, and with headroom for them.
  Normalize(mix, 0.10, 0.6f);
  return ToClip(recipe.name, mix);
}

AudioClip ClipSynth::RenderEffect(const EffectRecipe& recipe) {
  const int rate = kSampleRate;
  StereoBuffer mix(static_cast<std::size_t>(recipe.length * rate), rate);
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    const auto& layer = recipe.layers[i];
    // Gives each layer its own seed, so two equal noise layers do not play the same noise.
    const std::uint64_t seed = recipe.seed * 1000 + i;
    switch (layer.type) {
      case EffectLayerRecipe::Type::Tone: RenderTone(mix, layer); break;
      case EffectLayerRecipe::Type::Noise: RenderNoise(mix, layer, seed); break;
      case EffectLayerRecipe::Type::Pluck: RenderPluckLayer(mix, layer, seed); break;
      case EffectLayerRecipe::Type::Drum: RenderDrumLayer(mix, layer, seed); break;
    }
  }
  // Closing fade: a clip cut while still ringing would click.
  const std::size_t fadeFrames = std::min(mix.Frames(), static_cast<std::size_t>(0.012 * rate));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    // Here i counts back from the last frame, so the ramp runs in reverse and the final sample
    // gets the lowest gain.
    const auto gain = static_cast<float>(Ramp(static_cast<double>(i) / rate, 0.012));
    mix.left[mix.Frames() - 1 - i] *= gain;
    mix.right[mix.Frames() - 1 - i] *= gain;
  }
  const float peak = mix.Peak();
  // Effects are matched by peak, not by average loudness: level 1 peaks at 0.85 and level 0.5 at
  // 0.425. The peak is measured after the fade, so a loud end that was faded does not hold the
  // rest down.
  if (peak > 0) mix.Scale(static_cast<float>(0.85 * recipe.level / peak));
  return ToClip(recipe.name, mix);
}

}  // namespace yorunagi::platform
