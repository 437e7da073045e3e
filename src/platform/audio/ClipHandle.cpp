/*
 * Resolves a clip to the sound it holds or else to a lookup by name in a library; the held sound
 * takes precedence throughout.
 */
#include "platform/audio/ClipHandle.hpp"

#include "platform/audio/ClipLibrary.hpp"

namespace yorunagi::platform {

ClipHandle ClipHandle::Named(std::string name) { return Named(std::move(name), ClipLibrary::Shared()); }

ClipHandle ClipHandle::Named(std::string name, ClipLibrary& library) {
  ClipHandle handle;
  handle.name_ = std::move(name);
  // Only the address is kept, so the library must outlive the handle and its copies.
  handle.library_ = &library;
  return handle;
}

ClipHandle ClipHandle::Of(AudioClipPtr clip) {
  ClipHandle handle;
  if (clip) handle.name_ = clip->name;
  handle.clip_ = std::move(clip);
  return handle;
}

AudioClipPtr ClipHandle::Load() const {
  if (clip_) return clip_;
  return library_ ? library_->Find(name_) : nullptr;
}

bool ClipHandle::IsReady() const { return clip_ || (library_ && library_->IsRendered(name_)); }

void ClipHandle::Prepare() const {
  if (!clip_ && library_) library_->Prepare(name_);
}

}  // namespace yorunagi::platform
