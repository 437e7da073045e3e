#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/MemoryLog.hpp"
#include "platform/render/Graphics.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace yorunagi::platform {

// The window (or its headless stand-in) and the frame loop:
//   events -> pointer and back key -> SceneManager::RunFrame (Start, Update, FrameSystems,
//   destruction, scene load) -> draw -> screen capture -> present.
// Windowed: a resizable window letterboxing the 1334x750 canvas, an accelerated renderer with
// vsync (software when none), the frame's real step capped after a stall.
// Headless: no window and no sound device, a fixed 1/60 s step; frames are drawn only when a
// picture is wanted (screen capture, smoke tests), into an offscreen software surface.
class Engine {
 public:
  static Engine& Instance();

  // Opens the window (or prepares headless mode). False with a reason when no window opens.
  bool Start(bool headless, const std::string& title, std::string& error);
  // Runs frames until quit is requested (QuitRequest, window closed) or `maxFrames` ran
  // (-1 = no limit). Returns the number of frames run.
  long Run(long maxFrames = -1);
  // One frame of `deltaSeconds` (headless callers pass GameTime::kFixedStep).
  void Frame(float deltaSeconds);
  // Closes the renderer and window; drops cached textures first.
  void Shutdown();

  bool IsHeadless() const { return headless_; }
  bool IsRunning() const { return started_; }
  // Writes the frame being drawn as PNG at the end of this frame (headless: drawn offscreen),
  // then calls `done` with the outcome (share sheets wait for the file).
  using CaptureDone = std::function<void(bool ok, const std::string& error)>;
  void RequestCapture(const std::string& pngPath, CaptureDone done = {});
  // Draws the current scene now into the offscreen surface (created on first use) and returns
  // it; for smoke tests and headless captures. The surface belongs to the engine.
  SDL_Surface* RenderOffscreen();
  // The offscreen surface's drawing state (created on first use); nullptr when it cannot be made.
  Graphics* OffscreenGraphics() { return EnsureOffscreen() ? offscreenGraphics_.get() : nullptr; }
  // Saves the last drawn picture. False with a reason when nothing was drawn or writing failed.
  bool SaveLastFrame(const std::string& pngPath, std::string& error);
  const std::string& LastCaptureError() const { return captureError_; }
  std::string RendererName() const;

  // Time spent per frame since Start, in milliseconds (averages over `frames`).
  struct FrameStats {
    long frames = 0;
    double updateMs = 0;   // events and RunFrame
    double drawMs = 0;     // the scene drawn (queued, on accelerated renderers)
    double presentMs = 0;  // shown; accelerated renderers do their drawing here
  };
  FrameStats AverageFrameStats() const;
  // The last frame's update, draw and present, in milliseconds.
  double LastFrameMs() const { return lastFrameMs_; }

 private:
  Engine() = default;
  void PollEvents();
  void DrawWindowFrame();
  bool EnsureOffscreen();
  void WriteCapture();
  void PrintCacheStats() const;
  void ReturnFreedMemoryAfterSceneLoads();

  bool started_ = false;
  bool headless_ = true;
  bool quit_ = false;
  bool vsync_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* windowRenderer_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  std::unique_ptr<Graphics> windowGraphics_;
  std::unique_ptr<Graphics> offscreenGraphics_;
  SDL_Surface* lastFrame_ = nullptr;  // copy of the last drawn window frame, for captures
  bool lastDrawnOffscreen_ = false;   // the offscreen surface holds the last picture
  std::string pendingCapture_;
  CaptureDone captureDone_;
  std::string captureError_;
  FrameStats totals_;
  double lastFrameMs_ = 0;
  std::int64_t trimmedAtLoad_ = 0;
  std::unique_ptr<MemoryLog> memoryLog_;  // --memory-watch
};

}  // namespace yorunagi::platform
