#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipRecipes.hpp"

namespace yorunagi::platform {

// Every clip of the game by name, synthesised from the recipe files when first asked for.
// Effects are kept; music is kept within a byte budget (three or four tracks: the one playing,
// the one expected next and one more), the least recently played going first. Music takes a
// few hundred milliseconds a track, so it is rendered ahead on worker threads: at start the
// first tracks of the recipes (as many as the budget holds), and while a track plays the one
// that followed it last time. Asking for a track a worker is rendering waits for it, asking
// for one no worker has reached yet renders it at once on the caller's thread.
class ClipLibrary {
 public:
  static constexpr std::size_t kDefaultMusicBudget = std::size_t{16} << 20;

  // Recipes from the game's assets ("Audio" under the resource root), read on first use.
  static ClipLibrary& Shared();

  explicit ClipLibrary(std::filesystem::path recipeFolder);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // nullptr for an unknown name or unusable recipes (see LoadError). Finding a music track
  // counts as playing it: it becomes the most recent, and the track that followed it last time
  // starts rendering ahead.
  AudioClipPtr Find(const std::string& name);
  bool Has(const std::string& name);
  bool IsMusic(const std::string& name);
  std::vector<std::string> MusicNames();
  std::vector<std::string> EffectNames();
  // True once the clip's sound exists (rendered on demand or by a worker).
  bool IsRendered(const std::string& name);
  // Empty when the recipes loaded; otherwise what is wrong with them.
  std::string LoadError();

  // Starts rendering one clip on a worker thread unless it is ready or under way.
  void Prepare(const std::string& name);
  // Starts rendering the first music tracks ahead, as many as the budget holds, on `workers`
  // threads (0: a few, by the machine).
  void RenderMusicInBackground(unsigned workers = 0);
  // Waits until the background workers have finished.
  void WaitForBackground();

  void SetMusicBudget(std::size_t bytes);
  // Bytes of rendered music the library keeps now.
  std::size_t MusicBytes();

 private:
  struct Entry {
    enum class State { Waiting, Rendering, Ready };
    State state = State::Waiting;
    AudioClipPtr clip;
    const MusicRecipe* music = nullptr;
    const EffectRecipe* effect = nullptr;
  };

  bool EnsureLoaded();
  Entry* FindEntry(const std::string& name);
  // Renders the entry here, or waits for the thread rendering it (when `wait`).
  AudioClipPtr Obtain(Entry& entry, const std::string& name, bool wait);
  void WorkerLoop();
  // With the lock held: `name` becomes the most recent music; older tracks beyond the budget go.
  void KeepMusicLocked(const std::string& name);
  void TrimMusicLocked();
  std::size_t MusicBytesLocked() const;

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool loaded_ = false;
  std::optional<ClipRecipes> recipes_;
  std::string loadError_;
  std::map<std::string, Entry> entries_;
  std::vector<std::thread> workers_;
  bool renderingAhead_ = false;
  std::atomic<bool> stopping_{false};
  std::size_t musicBudget_ = kDefaultMusicBudget;
  std::list<std::string> recentMusic_;             // rendered tracks, most recently played first
  std::string playing_;                            // the track found last
  std::map<std::string, std::string> followedBy_;  // which track came after which, last time
};

}  // namespace yorunagi::platform
