/*
 * Maps clip names to recipes and renders each on demand, on the asking thread or on a worker.
 * Lookups go through EnsureLoaded, which reads the recipes on first use; Obtain then takes an
 * entry from Waiting through Rendering to Ready. mutex_ guards that state but is released during
 * synthesis, so other clips stay reachable.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <algorithm>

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

bool ClipLibrary::EnsureLoaded() {
  std::lock_guard lock(mutex_);
  if (!loaded_) {
    // Set before the attempt, so a failed load is not repeated and its error stays available.
    loaded_ = true;
    try {
      recipes_ = ClipRecipes::Load(folder_);
      // Entries point into recipes_, so its lists must not change after this.
      for (const auto& recipe : recipes_->music) entries_[recipe.name].music = &recipe;
      for (const auto& recipe : recipes_->effects) entries_[recipe.name].effect = &recipe;
    } catch (const RecipeError& error) {
      loadError_ = error.what();
    }
  }
  return recipes_.has_value();
}

ClipLibrary::Entry* ClipLibrary::FindEntry(const std::string& name) {
  if (!EnsureLoaded()) return nullptr;
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(name);
  // The pointer outlives the lock because map nodes do not move and entries are added only during
  // loading.
  return found == entries_.end() ? nullptr : &found->second;
}

AudioClipPtr ClipLibrary::Obtain(Entry& entry, bool wait) {
  std::unique_lock lock(mutex_);
  if (entry.state == Entry::State::Ready) return entry.clip;
  if (entry.state == Entry::State::Rendering) {
    if (!wait) return nullptr;
    // All entries share ready_, so a wake-up may concern another clip; the predicate checks this
    // one.
    ready_.wait(lock, [&] { return entry.state == Entry::State::Ready; });
    return entry.clip;
  }
  // Claimed under the lock, so a second thread finds Rendering and waits or leaves instead of
  // synthesising the same clip.
  entry.state = Entry::State::Rendering;
  lock.unlock();
  AudioClipPtr clip = entry.music ? std::make_shared<AudioClip>(ClipSynth::RenderMusic(*entry.music))
                                  : std::make_shared<AudioClip>(ClipSynth::RenderEffect(*entry.effect));
  lock.lock();
  entry.clip = std::move(clip);
  entry.state = Entry::State::Ready;
  ready_.notify_all();
  return entry.clip;
}

AudioClipPtr ClipLibrary::Find(const std::string& name) {
  Entry* entry = FindEntry(name);
  return entry ? Obtain(*entry, true) : nullptr;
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
  // Tracks in recipe order, so the first music a game asks for is among the first ready.
  for (const auto& name : MusicNames()) {
    if (stopping_) return;
    // Not waiting lets several workers walk the same list, each passing over tracks another has
    // claimed.
    if (Entry* entry = FindEntry(name)) Obtain(*entry, false);
  }
}

void ClipLibrary::Prepare(const std::string& name) {
  Entry* entry = FindEntry(name);
  if (!entry) return;
  std::lock_guard lock(mutex_);
  if (entry->state != Entry::State::Waiting || stopping_) return;
  workers_.emplace_back([this, entry] { Obtain(*entry, false); });
}

void ClipLibrary::RenderMusicInBackground(unsigned workers) {
  if (!EnsureLoaded()) return;
  std::lock_guard lock(mutex_);
  if (renderingAhead_) return;
  renderingAhead_ = true;
  // Half the hardware threads, from 1 to 4: 6 gives 3, 12 gives 4, and an unknown count, reported
  // as 0, gives 1.
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void ClipLibrary::WaitForBackground() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // Joined without the lock, because workers need mutex_ to finish and would otherwise deadlock
  // with this thread.
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(mutex_);
  renderingAhead_ = false;
}

}  // namespace yorunagi::platform
