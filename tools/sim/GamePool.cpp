/*
 * Turns each job into a child process with its own data folder, reads its standard output line by
 * line into a JobOutcome, and judges the result when the process has ended. A single thread does
 * it all: start prepares the folder and forks, a poll loop feeds Drain, and finish calls Judge,
 * clears the folder and stores the outcome. A game is reaped once both of its pipes have closed,
 * so the output is parsed before the judging. Failures become text in the outcome's problems, so
 * one bad game does not end the batch.
 */
#include "sim/GamePool.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "sim/SaveSetup.hpp"

extern char** environ;

namespace yorunagi::tools {
namespace {

using Clock = std::chrono::steady_clock;
// Counted in bytes. KeepErrorText lets the buffer grow to twice this before cutting it, and
// LastLines applies the exact limit.
constexpr std::size_t kKeptErrorText = 1500;

// A started game: its pipes, what it printed so far and where its data lives.
struct RunningGame {
  std::size_t jobIndex = 0;
  pid_t pid = -1;
  // Read ends of the pipes. -1 means closed, and the loop in Run takes both at -1 as the sign that
  // the game can be reaped.
  int out = -1;
  int err = -1;
  // Output after the last newline, held until the rest of its line arrives or Judge takes it as it
  // is.
  std::string pendingLine;
  std::string errorText;
  std::filesystem::path dataFolder;
  Clock::time_point started;
  bool timedOut = false;
  JobOutcome outcome;
};

// Sorts one line of output into the outcome. A line that parses to neither an error nor an event
// is dropped, so other text the game prints does no harm.
void TakeLine(JobOutcome& outcome, const std::string& text) {
  ParsedLine parsed = ParseAutoplayLine(text);
  if (!parsed.error.empty()) {
    outcome.problems.push_back(parsed.error);
    return;
  }
  if (!parsed.event) return;
  if (auto* stage = std::get_if<StageLine>(&*parsed.event)) {
    outcome.stages.push_back(std::move(*stage));
  } else if (auto* run = std::get_if<RunLine>(&*parsed.event)) {
    outcome.runs.push_back(std::move(*run));
  } else if (auto* edit = std::get_if<EditLine>(&*parsed.event)) {
    outcome.edits.push_back(std::move(*edit));
  } else if (auto* summary = std::get_if<SummaryLine>(&*parsed.event)) {
    outcome.summary = *summary;
  } else {
    // std::get throws when the event holds another type, so a new kind of event needs its own
    // branch above this one.
    outcome.problems.push_back("bot error: " + std::get<ErrorLine>(*parsed.event).message);
  }
}

// A read can stop in the middle of a line: after "ab\ncd" the line "ab" is parsed and "cd" waits
// for the next read.
void TakeOutput(RunningGame& game, const char* data, std::size_t size) {
  game.pendingLine.append(data, size);
  std::size_t newline;
  while ((newline = game.pendingLine.find('\n')) != std::string::npos) {
    TakeLine(game.outcome, game.pendingLine.substr(0, newline));
    game.pendingLine.erase(0, newline + 1);
  }
}

void KeepErrorText(RunningGame& game, const char* data, std::size_t size) {
  game.errorText.append(data, size);
  // Cutting only past the double limit avoids moving the text on every read: 3001 bytes shrink to
  // the last 1500, then up to 1500 more can arrive before the next cut.
  if (game.errorText.size() > 2 * kKeptErrorText) game.errorText.erase(0, game.errorText.size() - kKeptErrorText);
}

// Reads what is there; false at end of file.
bool Drain(int fd, RunningGame& game, bool isOut) {
  char buffer[8192];
  // One read per call. Whatever does not fit the buffer stays in the pipe, and the next poll
  // reports it again, so a talkative game cannot hold up the others.
  const ssize_t count = read(fd, buffer, sizeof buffer);
  if (count > 0) {
    if (isOut) {
      TakeOutput(game, buffer, static_cast<std::size_t>(count));
    } else {
      KeepErrorText(game, buffer, static_cast<std::size_t>(count));
    }
    return true;
  }
  // An interrupted or empty read leaves the pipe open. Any other error counts as end of file, so
  // the caller closes the descriptor.
  return count < 0 && (errno == EINTR || errno == EAGAIN);
}

// Gives the end of the text on a single line, with newlines turned into spaces, so that it fits in
// one problem entry.
std::string LastLines(const std::string& text) {
  std::string tail = text.size() > kKeptErrorText ? text.substr(text.size() - kKeptErrorText) : text;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == ' ')) tail.pop_back();
  for (char& c : tail) {
    if (c == '\n') c = ' ';
  }
  return tail;
}

// Checks the finished game against what was asked of it.
void Judge(RunningGame& game, int status, double timeoutSeconds) {
  JobOutcome& outcome = game.outcome;
  // The last line may have come without a newline, and TakeOutput does not parse such a line.
  if (!game.pendingLine.empty()) TakeLine(outcome, game.pendingLine);
  // Tested before the signal, because a timed-out game was ended by SIGKILL and would otherwise be
  // listed as a crash.
  if (game.timedOut) {
    outcome.problems.push_back("stopped after " + std::to_string(static_cast<int>(timeoutSeconds)) + " s (time-out)");
  } else if (WIFSIGNALED(status)) {
    outcome.problems.push_back(std::string("crashed: ") + strsignal(WTERMSIG(status)));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    outcome.problems.push_back("exit code " + std::to_string(WEXITSTATUS(status)));
  }
  const int expected = outcome.job.runs;
  if (static_cast<int>(outcome.runs.size()) != expected) {
    outcome.problems.push_back("reported " + std::to_string(outcome.runs.size()) + " of " + std::to_string(expected) +
                               " runs");
  }
  // A Normal save plays Normal, a written Hard save Hard; a fresh Hard save plays Normal until Hard opens.
  bool hardOpened = outcome.job.openHard;
  // With a fresh Hard save, runs that played Normal, Hard, Normal fail at the third: the first two
  // are accepted as played, but once Hard was seen each later run must be Hard. Only the first
  // mismatch is reported.
  for (const RunLine& run : outcome.runs) {
    const std::string expected = outcome.job.gameLv == "Normal" ? "Normal" : hardOpened ? "Hard" : run.gameLv;
    hardOpened = hardOpened || run.gameLv == "Hard";
    if (run.character != outcome.job.character || run.gameLv != expected) {
      outcome.problems.push_back("run " + std::to_string(run.run) + " played " + run.character + " " + run.gameLv +
                                 ", asked for " + outcome.job.character + " " + expected);
      break;
    }
  }
  // Error output is added just to games that already have a problem, so warnings alone do not mark
  // a game as failed. This has to stay after the other checks.
  if (!outcome.problems.empty() && !game.errorText.empty()) {
    outcome.problems.push_back("game's last words: " + LastLines(game.errorText));
  }
}

std::vector<std::string> Environment() {
  std::vector<std::string> values;
  bool audio = false, video = false;
  for (char** entry = environ; *entry; ++entry) {
    values.emplace_back(*entry);
    // rfind with position 0 tests for a prefix. A driver the caller has set is kept, and the dummy
    // one is added only where the variable is absent.
    audio = audio || values.back().rfind("SDL_AUDIODRIVER=", 0) == 0;
    video = video || values.back().rfind("SDL_VIDEODRIVER=", 0) == 0;
  }
  if (!audio) values.emplace_back("SDL_AUDIODRIVER=dummy");
  if (!video) values.emplace_back("SDL_VIDEODRIVER=dummy");
  return values;
}

// Builds the null-terminated array execve expects. The pointers lead into the strings, so texts
// must outlive the result and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

GamePool::GamePool(Options options) : options(std::move(options)) {}

std::vector<std::string> GamePool::GameArguments(const GameJob& job, const std::filesystem::path& dataFolder) {
  std::vector<std::string> arguments = {"--autoplay",
                                        "--headless",
                                        "--autoplay-runs",
                                        std::to_string(job.runs),
                                        "--seed",
                                        std::to_string(job.seed),
                                        "--data-dir",
                                        dataFolder.string(),
                                        "--autoplay-character",
                                        job.character};
  // The bot plays Hard once the save has opened it, Normal until then.
  if (job.gameLv == "Hard") arguments.emplace_back("--autoplay-hard");
  return arguments;
}

std::vector<JobOutcome> GamePool::Run(const std::vector<GameJob>& jobs, const Progress& progress) {
  std::vector<JobOutcome> outcomes(jobs.size());
  std::vector<std::unique_ptr<RunningGame>> running;
  // Built before any fork, since the child may not allocate memory between fork and execve.
  std::vector<std::string> environment = Environment();
  std::vector<char*> environmentPointers = Pointers(environment);
  std::size_t next = 0;
  int done = 0;

  // Also called by start for a game that never ran, with status 0: no exit problem is added then,
  // but Judge still notes the missing runs.
  const auto finish = [&](RunningGame& game, int status) {
    Judge(game, status, options.timeoutSeconds);
    if (!options.keepData) {
      std::error_code ignored;
      std::filesystem::remove_all(game.dataFolder, ignored);
    } else if (!game.outcome.problems.empty()) {
      game.outcome.problems.push_back("data folder kept: " + game.dataFolder.string());
    }
    // Stored by job index, so the result follows the order of jobs and not the order in which
    // games end.
    outcomes[game.jobIndex] = std::move(game.outcome);
    ++done;
    if (progress) progress(outcomes[game.jobIndex], done, static_cast<int>(jobs.size()));
  };

  const auto start = [&](std::size_t index) {
    auto game = std::make_unique<RunningGame>();
    game->jobIndex = index;
    game->outcome.job = jobs[index];
    game->started = Clock::now();
    std::string folder = (options.tempRoot / "yorunagi-sim-XXXXXX").string();
    int outPipe[2], errPipe[2];
    // mkdtemp writes the unique name over the X's in folder, so the path is read from it
    // afterwards.
    if (!mkdtemp(folder.data())) {
      game->outcome.problems.push_back("cannot make a data folder in " + options.tempRoot.string() + ": " +
                                       std::strerror(errno));
      finish(*game, 0);
      return;
    }
    game->dataFolder = folder;
    std::string setupError;
    const GameJob& job = jobs[index];
    const bool prepared =
        !job.openHard || (job.hardSave.empty() ? SaveSetup::WriteHardOpened(game->dataFolder, setupError)
                                               : SaveSetup::CopyHardSave(job.hardSave, game->dataFolder, setupError));
    if (!prepared) {
      game->outcome.problems.push_back(setupError);
      finish(*game, 0);
      return;
    }
    std::vector<std::string> arguments = GameArguments(jobs[index], game->dataFolder);
    arguments.insert(arguments.begin(), options.game.string());
    arguments.insert(arguments.end(), options.extraArgs.begin(), options.extraArgs.end());
    std::vector<char*> argumentPointers = Pointers(arguments);
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
      game->outcome.problems.push_back(std::string("cannot make a pipe: ") + std::strerror(errno));
      finish(*game, 0);
      return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls until exec.
      const int nothing = open("/dev/null", O_RDONLY);
      dup2(nothing, STDIN_FILENO);
      // The copies dup2 makes do not carry close-on-exec, so they stay open in the game while the
      // original pipe ends close at execve.
      dup2(outPipe[1], STDOUT_FILENO);
      dup2(errPipe[1], STDERR_FILENO);
      execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
      const char message[] = "yorunagi-sim: cannot start the game\n";
      (void)!write(STDERR_FILENO, message, sizeof message - 1);
      // Reached only when execve failed. _exit skips the exit handlers and stream buffers copied
      // from the parent, and Judge then reports exit code 127 with the message above.
      _exit(127);
    }
    // The parent has to drop its write ends, or the read ends would never reach end of file and
    // the game would never count as finished.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
      close(outPipe[0]);
      close(errPipe[0]);
      game->outcome.problems.push_back(std::string("cannot start a process: ") + std::strerror(errno));
      finish(*game, 0);
      return;
    }
    game->pid = pid;
    game->out = outPipe[0];
    game->err = errPipe[0];
    running.push_back(std::move(game));
  };

  // Each round fills the free places, waits for output, reads it, then handles time-outs and
  // finished games. A game that fails to start takes no place, so the next job is tried at once.
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, options.jobs)) start(next++);
    std::vector<pollfd> watched;
    for (const auto& game : running) {
      if (game->out >= 0) watched.push_back({game->out, POLLIN, 0});
      if (game->err >= 0) watched.push_back({game->err, POLLIN, 0});
    }
    // The wait ends after 200 ms even when all games are silent, so that time-outs are still
    // noticed.
    if (!watched.empty()) poll(watched.data(), watched.size(), 200);
    for (const pollfd& entry : watched) {
      // A hang-up can come with data still in the pipe, so it leads to a read as well, and only a
      // read that finds the end closes the pipe.
      if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      for (auto& game : running) {
        int* fd = entry.fd == game->out ? &game->out : entry.fd == game->err ? &game->err : nullptr;
        if (!fd) continue;
        if (!Drain(*fd, *game, fd == &game->out)) {
          close(*fd);
          *fd = -1;
        }
      }
    }
    for (auto it = running.begin(); it != running.end();) {
      RunningGame& game = **it;
      const double seconds = std::chrono::duration<double>(Clock::now() - game.started).count();
      if (!game.timedOut && seconds > options.timeoutSeconds) {
        game.timedOut = true;
        // The killed game stays in the list: its pipes are read to the end and it is reaped below
        // like any other.
        kill(game.pid, SIGKILL);
      }
      if (game.out >= 0 || game.err >= 0) {
        ++it;
        continue;
      }
      int status = 0;
      while (waitpid(game.pid, &status, 0) < 0 && errno == EINTR) {
      }
      finish(game, status);
      it = running.erase(it);
    }
  }
  return outcomes;
}

}  // namespace yorunagi::tools
