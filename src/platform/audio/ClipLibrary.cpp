/*
 * Turns named recipes into samples on demand and shares the result between the calling thread and
 * background workers. Each name has one entry that moves from Waiting through Rendering to Ready,
 * always under the mutex, while the synthesis itself runs unlocked. Effects stay once rendered,
 * but music is kept in a most-recently-used list and falls back to Waiting when its bytes exceed
 * the budget. Find also learns which track follows which, so the expected next one is rendered
 * ahead and spared from trimming.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/audio/ClipSynth.hpp"
#include "platform/resources/Resources.hpp"

namespace yorunagi::platform {

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library(std::filesystem::path(Resources::Root()) / "Audio");
  return library;
}

ClipLibrary::ClipLibrary(std::filesystem::path recipeFolder) : folder_(std::move(recipeFolder)) {}

ClipLibrary::~ClipLibrary() {
  stopping_ = true;  // workers finish the track in hand and stop
  WaitForBackground();
}

// Reads the recipes once. The flag is set before the attempt, so a failed load is not retried and
// later calls return false, with the reason left in loadError_.
bool ClipLibrary::EnsureLoaded() {
  std::lock_guard lock(mutex_);
  if (!loaded_) {
    loaded_ = true;
    try {
      recipes_ = ClipRecipes::Load(folder_);
      // Entries point into the recipe vectors, which therefore must not change after this.
      for (const auto& recipe : recipes_->music) entries_[recipe.name].music = &recipe;
      for (const auto& recipe : recipes_->effects) entries_[recipe.name].effect = &recipe;
    } catch (const RecipeError& error) {
      loadError_ = error.what();
    }
  }
  return recipes_.has_value();
}

// The pointer outlives the lock because trimming empties an entry but never erases it.
ClipLibrary::Entry* ClipLibrary::FindEntry(const std::string& name) {
  if (!EnsureLoaded()) return nullptr;
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second;
}

// With wait false, a clip being rendered by another thread gives nullptr at once, so a worker
// moves on instead of blocking.
AudioClipPtr ClipLibrary::Obtain(Entry& entry, const std::string& name, bool wait) {
  std::unique_lock lock(mutex_);
  if (entry.state == Entry::State::Rendering) {
    if (!wait) return nullptr;
    // The clip may already have been trimmed when this wakes; the state is then Waiting and this
    // caller renders it again itself.
    ready_.wait(lock, [&] { return entry.state != Entry::State::Rendering; });
  }
  if (entry.state == Entry::State::Ready) return entry.clip;
  // Waiting: never rendered, or let go for the budget since.
  entry.state = Entry::State::Rendering;
  lock.unlock();
  AudioClipPtr clip = entry.music ? std::make_shared<AudioClip>(ClipSynth::RenderMusic(*entry.music))
                                  : std::make_shared<AudioClip>(ClipSynth::RenderEffect(*entry.effect));
  lock.lock();
  entry.clip = std::move(clip);
  entry.state = Entry::State::Ready;
  AudioClipPtr obtained = entry.clip;  // the caller's, even if the budget lets it go at once
  if (entry.music) KeepMusicLocked(name);
  ready_.notify_all();
  return obtained;
}

// Removing the name first keeps it listed once; a duplicate would count its bytes twice.
void ClipLibrary::KeepMusicLocked(const std::string& name) {
  recentMusic_.remove(name);
  recentMusic_.push_front(name);
  TrimMusicLocked();
}

std::size_t ClipLibrary::MusicBytesLocked() const {
  std::size_t bytes = 0;
  for (const auto& name : recentMusic_) {
    const auto found = entries_.find(name);
    if (found != entries_.end() && found->second.clip)
      bytes += found->second.clip->samples.size() * sizeof(std::int16_t);
  }
  return bytes;
}

// Drops tracks from the least recently used end. With a budget of 100 bytes and three tracks of
// 40, the total of 120 loses one track and stops at 80.
void ClipLibrary::TrimMusicLocked() {
  // The track playing and the one expected after it stay, whatever the budget.
  const auto next = followedBy_.find(playing_);
  const std::string expected = next != followedBy_.end() ? next->second : "";
  while (MusicBytesLocked() > musicBudget_) {
    auto oldest = std::find_if(recentMusic_.rbegin(), recentMusic_.rend(),
                               [&](const std::string& name) { return name != playing_ && name != expected; });
    // Only protected tracks are left, so the total may stay above the budget.
    if (oldest == recentMusic_.rend()) return;
    Entry& entry = entries_[*oldest];
    entry.clip.reset();  // a voice still playing it holds its own reference
    entry.state = Entry::State::Waiting;
    // A reverse iterator's base is one element past it, so stepping on first makes base point at
    // the track itself.
    recentMusic_.erase(std::next(oldest).base());
  }
}

void ClipLibrary::SetMusicBudget(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  musicBudget_ = bytes;
  TrimMusicLocked();
}

std::size_t ClipLibrary::MusicBytes() {
  std::lock_guard lock(mutex_);
  return MusicBytesLocked();
}

// Asking for A and then B records that B follows A; the next request for A prepares B in the
// background.
AudioClipPtr ClipLibrary::Find(const std::string& name) {
  Entry* entry = FindEntry(name);
  if (!entry) return nullptr;
  AudioClipPtr clip = Obtain(*entry, name, true);
  if (!entry->music) return clip;
  std::string next;
  {
    std::lock_guard lock(mutex_);
    if (!playing_.empty() && playing_ != name) followedBy_[playing_] = name;
    playing_ = name;
    // Obtain does not refresh a clip that was already Ready, so its place in the list is renewed
    // here, after playing_ protects it.
    if (entry->state == Entry::State::Ready) KeepMusicLocked(name);
    if (const auto found = followedBy_.find(name); found != followedBy_.end()) next = found->second;
  }
  // Its first note should not wait when it comes: render it while this one plays.
  if (!next.empty()) Prepare(next);
  return clip;
}

bool ClipLibrary::Has(const std::string& name) { return FindEntry(name) != nullptr; }

bool ClipLibrary::IsRendered(const std::string& name) {
  const Entry* entry = FindEntry(name);
  std::lock_guard lock(mutex_);
  return entry && entry->state == Entry::State::Ready;
}

bool ClipLibrary::IsMusic(const std::string& name) {
  const Entry* entry = FindEntry(name);
  return entry && entry->music;
}

std::vector<std::string> ClipLibrary::MusicNames() {
  std::vector<std::string> names;
  if (EnsureLoaded()) {
    for (const auto& recipe : recipes_->music) names.push_back(recipe.name);
  }
  return names;
}

std::vector<std::string> ClipLibrary::EffectNames() {
  std::vector<std::string> names;
  if (EnsureLoaded()) {
    for (const auto& recipe : recipes_->effects) names.push_back(recipe.name);
  }
  return names;
}

std::string ClipLibrary::LoadError() {
  EnsureLoaded();
  std::lock_guard lock(mutex_);
  return loadError_;
}

void ClipLibrary::WorkerLoop() {
  // Tracks in recipe order, so the first music a game asks for is among the first ready; only
  // as many as the budget holds (a track's size follows from its recipe's length).
  std::size_t budget = 0;
  {
    std::lock_guard lock(mutex_);
    budget = musicBudget_;
  }
  std::size_t planned = 0;
  for (const auto& recipe : recipes_->music) {
    // Ten seconds at 44100 Hz is 441000 frames, or 1764000 bytes in 16-bit stereo.
    planned += static_cast<std::size_t>(std::llround(recipe.LoopSeconds() * AudioClip{}.sampleRate)) *
               AudioClip::kChannels * sizeof(std::int16_t);
    if (stopping_ || planned > budget) return;
    // All workers walk the same list; not waiting lets them spread over different tracks.
    if (Entry* entry = FindEntry(recipe.name)) Obtain(*entry, recipe.name, false);
  }
}

void ClipLibrary::Prepare(const std::string& name) {
  Entry* entry = FindEntry(name);
  if (!entry) return;
  std::lock_guard lock(mutex_);
  if (entry->state != Entry::State::Waiting || stopping_) return;
  workers_.emplace_back([this, entry, name] { Obtain(*entry, name, false); });
}

void ClipLibrary::RenderMusicInBackground(unsigned workers) {
  if (!EnsureLoaded()) return;
  std::lock_guard lock(mutex_);
  if (renderingAhead_) return;
  renderingAhead_ = true;
  // Half the hardware threads, from 1 to 4: 16 gives 4, and an unknown count of 0 gives 1.
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void ClipLibrary::WaitForBackground() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // Joined without the lock, since workers need the mutex to finish their track.
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(mutex_);
  renderingAhead_ = false;
}

}  // namespace yorunagi::platform
