#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace yorunagi::tools {

// The clip tool: renders the game's clips to WAV files so they can be heard and measured.
//   NAME OUT.wav        one clip
//   --all DIR           every clip, as DIR/<name>.wav
//   --list              the clip names, music first
//   --play NAME         plays a clip on the sound device (music for --seconds, default 10)
//   --mute              with --play: the device plays, nothing is heard (the game's --mute)
//   --recipes DIR       recipe folder (default: the game's assets/Audio)
class ClipsCommand {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace yorunagi::tools
