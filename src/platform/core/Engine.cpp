/*
 * Owns the SDL window, its renderer and an offscreen software surface, and drives the game frame
 * by frame. Run picks the step and calls Frame, which takes input, updates the scene, draws, saves
 * a requested picture and presents, timing these stages on the way. A capture request waits in
 * pendingCapture_ until the drawing code has left a picture in either lastFrame_ or offscreen_;
 * lastDrawnOffscreen_ tells which one to save. Start must succeed before windowed frames run, and
 * Shutdown releases everything in dependency order and resets the state so that Start can run
 * again.
 */
#include "platform/core/Engine.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <ctime>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/AppOptions.hpp"
#include "platform/core/CacheFigures.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/system/QuitRequest.hpp"
#include "platform/text/Fonts.hpp"
#include "platform/text/TextRenderer.hpp"

namespace yorunagi::platform {
namespace {

constexpr int kCanvasW = static_cast<int>(RectTransform::kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(RectTransform::kCanvasHeight);

// SDL counts y down from the top, the canvas up from the bottom: with a height of 750, y = 100
// becomes 650.
Vector2 CanvasPoint(int x, int y) {
  return {static_cast<float>(x), RectTransform::kCanvasHeight - static_cast<float>(y)};
}

// Processor time of the calling thread, in milliseconds.
double ThreadCpuMs() {
  // Time spent waiting, for example for vsync, does not count here, which separates a busy frame
  // from one that was merely held up. Returns 0 when the clock cannot be read.
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Drops every texture made for a renderer before it goes away.
void ForgetTextures() {
  TextRenderer::Shared().Clear();
  SpriteCatalog::Shared().ReleaseTextures();
}

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

bool Engine::Start(bool headless, const std::string& title, std::string& error) {
  // A second call while running changes nothing, not even the mode, and reports success.
  if (started_) return true;
  headless_ = headless;
  totals_ = {};
#if defined(__GLIBC__)
  // Textures and surfaces of a quarter megabyte and more get pages of their own, returned when
  // freed: with the allocator's moving threshold they came from the heap, and the holes they
  // left kept the resident size at the highest tooth.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // A static local registers once per process, so a Start after a Shutdown does not add the same
  // pictures again and double their figures.
  static const CacheRegistry::Token pictures =
      CacheRegistry::Register("pictures", [] { return SpriteCatalog::Shared().Figures(); });
  if (AppOptions::Current().memoryWatchSeconds > 0)
    memoryLog_ = std::make_unique<MemoryLog>(AppOptions::Current().memoryWatchSeconds);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (headless) {
    // The dummy video driver keeps SDL's surfaces and software renderer working without a display.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      // SDL reads this hint while the video subsystem starts, so it has to be set before the init
      // call.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
      }
    }
    started_ = true;
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kCanvasW, kCanvasH,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("the window could not open: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kCanvasW / 4, kCanvasH / 4);
  windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The first call asks for acceleration and vsync together; the fallback asks for neither.
  if (windowRenderer_ == nullptr) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (windowRenderer_ == nullptr) {
    error = std::string("no renderer: ") + SDL_GetError();
    // The window is undone here because started_ stays false and a later Start would create
    // another.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info{};
  // Taken from what the renderer reports, not from what was asked for, since the software fallback
  // may lack vsync. Run sleeps between frames when this is false.
  vsync_ = SDL_GetRendererInfo(windowRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // From here on SDL scales drawing to the window and hands out mouse button and motion events in
  // canvas units, which is why PollEvents passes those coordinates on without mapping them.
  SDL_RenderSetLogicalSize(windowRenderer_, kCanvasW, kCanvasH);
  SDL_SetRenderDrawBlendMode(windowRenderer_, SDL_BLENDMODE_BLEND);
  windowGraphics_ = std::make_unique<Graphics>(windowRenderer_);
  started_ = true;
  return true;
}

std::string Engine::RendererName() const {
  SDL_RendererInfo info{};
  // The window's renderer comes first; the offscreen one is named only when there is no window.
  // Before either exists the answer is "none".
  SDL_Renderer* renderer = windowRenderer_ ? windowRenderer_ : offscreenRenderer_;
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
  return info.name;
}

void Engine::PollEvents() {
  auto& pointer = PointerInput::Shared();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key down counts as one back press. SDLK_AC_BACK
        // is the back button on Android.
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
          Input::FeedBackKey();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) pointer.Press(CanvasPoint(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) pointer.Release(CanvasPoint(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION: pointer.Move(CanvasPoint(event.motion.x, event.motion.y)); break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The wheel position is asked of SDL directly, and this call answers in window
        // coordinates, unlike the button and motion events above, so it needs its own mapping.
        SDL_GetMouseState(&x, &y);
        // Window coordinates -> canvas: the renderer's logical mapping.
        float lx = 0, ly = 0;
        if (windowRenderer_ != nullptr) SDL_RenderWindowToLogical(windowRenderer_, x, y, &lx, &ly);
        pointer.Wheel(CanvasPoint(static_cast<int>(lx), static_cast<int>(ly)), event.wheel.preciseY);
        break;
      }
      default: break;
    }
  }
}

// Input comes before the update so that the scene sees it in the same frame, and the capture is
// written before the present. The time for writing the PNG falls between `drawn` and `captured`:
// it is left out of the draw and present totals but is part of lastFrameMs_.
void Engine::Frame(float deltaSeconds) {
  const double cpuStart = ThreadCpuMs();
  const Uint64 start = SDL_GetPerformanceCounter();
  if (!headless_) PollEvents();
  SceneManager::Instance().RunFrame(deltaSeconds);
  ReturnFreedMemoryAfterSceneLoads();
  const Uint64 updated = SDL_GetPerformanceCounter();
  if (!headless_) {
    // Headless frames skip drawing unless a capture waits, so their draw time is usually close to
    // zero.
    DrawWindowFrame();
  } else if (!pendingCapture_.empty()) {
    RenderOffscreen();
  }
  const Uint64 drawn = SDL_GetPerformanceCounter();
  WriteCapture();
  const Uint64 captured = SDL_GetPerformanceCounter();
  if (!headless_) SDL_RenderPresent(windowRenderer_);
  const Uint64 presented = SDL_GetPerformanceCounter();
  Input::EndFrame();
  const double msPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  ++totals_.frames;
  totals_.updateMs += static_cast<double>(updated - start) * msPerTick;
  totals_.drawMs += static_cast<double>(drawn - updated) * msPerTick;
  totals_.presentMs += static_cast<double>(presented - captured) * msPerTick;
  lastFrameMs_ = static_cast<double>(presented - start) * msPerTick;
  if (memoryLog_) {
    const SceneManager& scenes = SceneManager::Instance();
    // The processor time covers the whole frame up to here, including the capture and the present.
    memoryLog_->FrameDone(lastFrameMs_, ThreadCpuMs() - cpuStart, scenes.LoadCount(), scenes.ActiveSceneName());
  }
}

Engine::FrameStats Engine::AverageFrameStats() const {
  // Works on a copy, so the running totals stay intact and this can be asked at any time. With no
  // frames the zeros are returned undivided.
  FrameStats average = totals_;
  if (average.frames > 0) {
    const double n = static_cast<double>(average.frames);
    average.updateMs /= n;
    average.drawMs /= n;
    average.presentMs /= n;
  }
  return average;
}

void Engine::DrawWindowFrame() {
  SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
  SDL_RenderSetLogicalSize(windowRenderer_, kCanvasW, kCanvasH);
  SDL_RenderClear(windowRenderer_);  // letterbox bars
  SceneRenderer::Draw(*windowGraphics_);
  TextRenderer::Shared().EndFrame();
  if (pendingCapture_.empty()) return;
  // Read the picture before it is presented.
  int w = 0, h = 0;
  // The size is in output pixels, which can exceed the window's size on a high-density display. It
  // may differ from the last capture's, so the old surface is replaced and not reused.
  SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
  if (lastFrame_ != nullptr) SDL_FreeSurface(lastFrame_);
  lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Set before the read is known to have worked: if it fails, lastFrame_ is null and SaveLastFrame
  // reports an error instead of saving an older offscreen picture.
  lastDrawnOffscreen_ = false;
  if (lastFrame_ != nullptr) {
    // Logical size off so the whole output is read, letterbox included.
    SDL_RenderSetLogicalSize(windowRenderer_, 0, 0);
    SDL_RenderSetViewport(windowRenderer_, nullptr);
    if (SDL_RenderReadPixels(windowRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels,
                             lastFrame_->pitch) != 0) {
      SDL_FreeSurface(lastFrame_);
      lastFrame_ = nullptr;
    }
    // Back to canvas units, since mouse events go through this mapping too.
    SDL_RenderSetLogicalSize(windowRenderer_, kCanvasW, kCanvasH);
  }
}

// Creates the surface and its renderer on the first call and returns at once after that. A failure
// leaves both pointers null, so the next call tries again.
bool Engine::EnsureOffscreen() {
  if (offscreenRenderer_ != nullptr) return true;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
  offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreen_ == nullptr) return false;
  offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
  if (offscreenRenderer_ == nullptr) {
    SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(offscreenRenderer_, SDL_BLENDMODE_BLEND);
  offscreenGraphics_ = std::make_unique<Graphics>(offscreenRenderer_);
  return true;
}

// Also works beside an open window, as it touches only the offscreen renderer. The next call draws
// over the returned surface, and Shutdown frees it.
SDL_Surface* Engine::RenderOffscreen() {
  if (!EnsureOffscreen()) return nullptr;
  SceneRenderer::Draw(*offscreenGraphics_);
  // The renderer may queue its drawing; presenting carries it out, so the pixels are in offscreen_
  // before anyone reads them.
  SDL_RenderPresent(offscreenRenderer_);
  TextRenderer::Shared().EndFrame();
  lastDrawnOffscreen_ = true;
  return offscreen_;
}

// There is one slot: a second request before the frame is written takes the place of the first. An
// empty path requests nothing.
void Engine::RequestCapture(const std::string& pngPath, CaptureDone done) {
  pendingCapture_ = pngPath;
  captureDone_ = std::move(done);
}

bool Engine::SaveLastFrame(const std::string& pngPath, std::string& error) {
  SDL_Surface* picture = lastDrawnOffscreen_ ? offscreen_ : lastFrame_;
  if (picture == nullptr) {
    error = "no frame has been drawn";
    return false;
  }
  if (IMG_SavePNG(picture, pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

void Engine::WriteCapture() {
  if (pendingCapture_.empty()) return;
  // Path and callback are both moved out and cleared before the callback runs, so a callback that
  // calls RequestCapture again sets up a capture for a later frame and is not wiped here.
  const std::string path = std::move(pendingCapture_);
  pendingCapture_.clear();
  captureError_.clear();
  const bool ok = SaveLastFrame(path, captureError_);
  if (!ok) std::fprintf(stderr, "yorunagi: screen capture failed: %s\n", captureError_.c_str());
  if (auto done = std::move(captureDone_)) {
    captureDone_ = nullptr;
    done(ok, captureError_);
  }
}

void Engine::ReturnFreedMemoryAfterSceneLoads() {
  // A scene change frees a whole screen's objects and textures; the allocator keeps those pages
  // (resident size follows the highest tooth) unless asked to give them back.
  const std::int64_t loads = SceneManager::Instance().LoadCount();
  // Trimming goes through the whole heap, so it is done once per change of the load count and not
  // in each frame.
  if (loads == trimmedAtLoad_) return;
  trimmedAtLoad_ = loads;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Engine::PrintCacheStats() const {
  const Fonts::Figures fonts = Fonts::Stats();
  const ProcessMemory memory = ProcessMemory::Now();
  std::printf("yorunagi: resident %.1f MiB, heap in use %.1f MiB; fonts open %d (%.1f MiB of heap, %ld size changes)\n",
              memory.residentMiB, memory.heapInUseMiB, fonts.open,
              static_cast<double>(fonts.heapBytes) / (1024.0 * 1024.0), fonts.sizeChanges);
  std::printf("yorunagi: caches: %s\n", CacheRegistry::Summary().c_str());
}

// quit_ stays set until Shutdown, so another Run before that returns 0 at once. A maxFrames of 0
// runs nothing; a negative one sets no limit.
long Engine::Run(long maxFrames) {
  long frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quit_ && !QuitRequest::IsRequested() && (maxFrames < 0 || frames < maxFrames)) {
    float step = GameTime::kFixedStep;
    if (!headless_) {
      const Uint64 now = SDL_GetPerformanceCounter();
      step = static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
      // `last` was taken just before the loop, so the first measured step would be almost zero.
      if (frames == 0) step = GameTime::kFixedStep;
    }
    Frame(step);  // GameTime caps a stall at kMaxStep
    ++frames;
    if (memoryLog_ && memoryLog_->TimeIsUp()) quit_ = true;
    // SDL turns SIGTERM and SIGINT into a quit event; headless frames poll no events, so look for it now and then.
    if (headless_ && frames % 60 == 0 && SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_QuitRequested()) quit_ = true;
    if (!headless_ && !vsync_) {
      // No vsync to pace us: sleep the rest of a 60 Hz frame instead of spinning.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
      // `last` still marks the start of this frame. After 5 ms of work about 11.67 ms remain, cut
      // to a delay of 11 ms; the next step is measured from `last` and so includes the sleep.
      if (spent < GameTime::kFixedStep) SDL_Delay(static_cast<Uint32>((GameTime::kFixedStep - spent) * 1000.0));
    }
  }
  return frames;
}

// The statistics and the memory log come first because they need the renderer's name and the
// caches while these still exist. A second call finds null pointers and zero totals and has
// nothing left to free.
void Engine::Shutdown() {
  if (AppOptions::Current().stats && totals_.frames > 0) {
    const FrameStats average = AverageFrameStats();
    std::printf("yorunagi: %ld frames, %s renderer: update %.2f ms, draw %.2f ms, present %.2f ms per frame\n",
                average.frames, RendererName().c_str(), average.updateMs, average.drawMs, average.presentMs);
    PrintCacheStats();
  }
  if (memoryLog_) {
    memoryLog_->Finish();
    memoryLog_.reset();
  }
  totals_ = {};
  // Destroying a renderer also destroys its textures, so the caches must let go of theirs before
  // that.
  ForgetTextures();
  windowGraphics_.reset();
  offscreenGraphics_.reset();
  if (windowRenderer_ != nullptr) SDL_DestroyRenderer(windowRenderer_);
  // The software renderer draws into offscreen_, so it goes before the surface, just as the
  // window's renderer goes before the window.
  if (offscreenRenderer_ != nullptr) SDL_DestroyRenderer(offscreenRenderer_);
  if (offscreen_ != nullptr) SDL_FreeSurface(offscreen_);
  if (lastFrame_ != nullptr) SDL_FreeSurface(lastFrame_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  windowRenderer_ = offscreenRenderer_ = nullptr;
  offscreen_ = lastFrame_ = nullptr;
  window_ = nullptr;
  lastDrawnOffscreen_ = false;
  started_ = false;
  quit_ = false;
}

}  // namespace yorunagi::platform
