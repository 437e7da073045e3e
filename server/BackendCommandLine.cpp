/*
 * Turns the command line into either a running backend or one admin command on its store.
 * ParseOptions splits the words into settings and leftover words, and RunBackendCommandLine picks
 * the branch from what is left over. Serve blocks the stop signals first, opens and seeds the
 * store, builds the service and the server on top of it, and then blocks until a signal or the
 * server itself ends the run. Exceptions thrown while the store is opened or the server is set up
 * become a message and exit code 1.
 */
#include "server/BackendCommandLine.hpp"

#include <pthread.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>

#include "server/AdminCommands.hpp"
#include "server/BackendServer.hpp"
#include "server/StoreOpener.hpp"
#include "server/TitleContent.hpp"

namespace yorunagi::server {

namespace {

// The defaults and ranges quoted here are plain text, so a change to the settings or to the limits
// in ParseOptions has to be repeated by hand.
const char* const kUsage =
    "usage: yorunagi-backend [serve] [options]\n"
    "       yorunagi-backend admin [--db STORE] publish-title-data FILE | publish-news FILE | list-accounts |\n"
    "                              revoke-tickets USER\n"
    "options:\n"
    "  --db STORE          SQLite file (default yorunagi-backend.db) or postgresql://… (password via PGPASSWORD\n"
    "                      or ~/.pgpass, so it stays out of the process list)\n"
    "  --bind ADDRESS      address to listen on (default 127.0.0.1)\n"
    "  --port N            port (default 8080; 0 = any free port)\n"
    "  --threads N         threads serving every connection between them (default 4)\n"
    "  --hash-threads N    password hashes computed at once, for registrations and logins (default 2);\n"
    "                      each takes 64 MiB, so hashing needs at most N x 64 MiB (default 128 MiB)\n"
    "  --trusted-proxy ADDRESS   a reverse proxy in front: from this peer the client address is read from\n"
    "                      X-Forwarded-For (for the login and registration limits); may be repeated\n"
    "  --cert FILE --key FILE   serve HTTPS with this certificate and private key (PEM)\n"
    "  --ticket-hours H    login ticket lifetime (default 24)\n"
    "  --defaults DIR      folder with TitleData.json and News.json published into an empty store\n"
    "                      (default: the shipped ones)\n";

// The shipped title data and news: next to an installed program, else in the source tree it was
// built from (YORUNAGI_NO_SOURCE_ASSETS=1 leaves the source tree out, as for the game).
std::string DefaultsFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path installed = (program.parent_path() / YORUNAGI_INSTALLED_DEFAULTS).lexically_normal();
  // The first `ec` test covers the symlink read: if that failed, `installed` was built from an
  // empty program path and must not be used.
  if (!ec && std::filesystem::is_directory(installed, ec)) return installed.string();
  const char* noSource = std::getenv("YORUNAGI_NO_SOURCE_ASSETS");
  // Unset, empty and "0" all keep the source tree; another value, even "no", leaves it out. The
  // installed path is then returned although it was not found to be a folder.
  const bool withSourceTree =
      noSource == nullptr || std::string_view(noSource).empty() || noSource == std::string_view("0");
  return withSourceTree ? std::string(YORUNAGI_SOURCE_ASSETS "/Online") : installed.string();
}

struct ServeSettings {
  std::string store = "yorunagi-backend.db";
  std::string defaults = DefaultsFolder();
  ServerOptions server;
  ServiceSettings service;
};

// Takes the whole text or nothing: "8080x" stops after 4 of 5 characters and is refused, and
// `value` keeps what it held before.
bool ParseInt(const std::string& text, int min, int max, int& value) {
  try {
    std::size_t used = 0;
    const int parsed = std::stoi(text, &used);
    if (used != text.size() || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
  } catch (const std::exception&) {
    // std::stoi throws for text without a leading number and for one too large for an int; both
    // count as a bad value.
    return false;
  }
}

// Fills `settings` from the options; leaves the rest (admin words) in `rest`.
bool ParseOptions(const std::vector<std::string>& args, ServeSettings& settings, std::vector<std::string>& rest) {
  // Set before the loop so that --port can override it.
  settings.server.port = 8080;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    int number = 0;
    if (arg == "--db" && hasValue) {
      settings.store = args[++i];
    } else if (arg == "--bind" && hasValue) {
      settings.server.bindAddress = args[++i];
    } else if (arg == "--port" && hasValue && ParseInt(args[i + 1], 0, 65535, number)) {
      settings.server.port = number;
      ++i;
    } else if (arg == "--threads" && hasValue && ParseInt(args[i + 1], 1, 256, number)) {
      settings.server.threads = number;
      ++i;
    } else if (arg == "--hash-threads" && hasValue && ParseInt(args[i + 1], 1, 64, number)) {
      settings.server.hashThreads = number;
      ++i;
    } else if (arg == "--trusted-proxy" && hasValue) {
      settings.server.trustedProxies.push_back(args[++i]);
    } else if (arg == "--cert" && hasValue) {
      settings.server.certificateFile = args[++i];
    } else if (arg == "--key" && hasValue) {
      settings.server.privateKeyFile = args[++i];
    } else if (arg == "--ticket-hours" && hasValue && ParseInt(args[i + 1], 1, 24 * 365, number)) {
      settings.service.ticketLifetimeSeconds = std::int64_t{number} * 3600;
      ++i;
    } else if (arg == "--defaults" && hasValue) {
      settings.defaults = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "yorunagi-backend: bad option " << arg << "\n";
      return false;
    } else {
      // Options may stand between the words: "admin --db x.db list-accounts" leaves "admin" and
      // "list-accounts", in that order.
      rest.push_back(arg);
    }
  }
  return true;
}

// Every connection is a file descriptor: take all the system allows, not the shell's default.
void RaiseOpenFileLimit() {
  rlimit limit{};
  // A failure here or in setrlimit is not fatal; the server then runs with the limit it was given.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Compares the spelling and resolves nothing. It decides just whether Serve prints the plain HTTP
// warning.
bool IsLoopback(const std::string& address) {
  return address == "127.0.0.1" || address == "::1" || address == "localhost";
}

int Serve(const ServeSettings& settings) {
  // Ctrl-C and SIGTERM end the server cleanly; every thread inherits the blocked signals.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the store, the server and the stopper are created, since a thread copies the
  // mask of the one that starts it. A thread with SIGTERM unblocked could take the signal, and its
  // default action would end the process without Stop.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  RaiseOpenFileLimit();

  // Requests touch the store from the serving threads and from the hashing ones.
  auto store = OpenStore(settings.store, settings.server.threads + settings.server.hashThreads);
  std::string error;
  // An empty --defaults skips the seeding. A failed seeding is reported and serving goes on with
  // what the store holds.
  if (!settings.defaults.empty() && !SeedDefaults(*store, settings.defaults, BackendService::SystemClock(), error)) {
    std::cerr << "yorunagi-backend: default title data not published: " << error << "\n";
  }
  // The service refers to the store and the server to the service, so this order of declaration
  // also makes them go away in the right order.
  BackendService service(*store, settings.service);
  BackendServer server(service, settings.server);
  if (!server.Bind()) {
    std::cerr << "yorunagi-backend: cannot listen on " << settings.server.bindAddress << ":" << settings.server.port
              << ": " << server.BindError() << "\n";
    return 1;
  }
  if (!server.IsTls() && !IsLoopback(settings.server.bindAddress)) {
    std::cerr << "yorunagi-backend: warning: plain HTTP on a non-loopback address; passwords and tickets travel "
                 "unencrypted unless a TLS proxy sits in front\n";
  }
  // Prints server.Port() and not the setting, because port 0 asks for any free port. std::endl
  // flushes, so a program reading the output through a pipe sees the line at once.
  std::cout << "yorunagi-backend: serving " << (server.IsTls() ? "https" : "http") << "://"
            << settings.server.bindAddress << ":" << server.Port() << " with "
            << (IsPostgresLocation(settings.store) ? "PostgreSQL" : "SQLite") << ", " << settings.server.threads
            << " threads, " << settings.server.hashThreads << " hashing" << std::endl;
  // Sleeps in sigwait until one of the blocked signals arrives, then stops the server from this
  // thread while the main thread is inside Run.
  std::thread stopper([&] {
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
  });
  server.Run();
  // The server may also end on its own (socket error): wake the stopper to let it finish. The
  // signal is blocked and taken by its sigwait, so it ends nothing.
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  // The stopper uses `signals` and `server` by reference, so it has to end before they leave
  // scope.
  stopper.join();
  return 0;
}

}  // namespace

// Exit codes: 0 for help or a finished server, 2 for a wrong command line, 1 for a failure at run
// time; an admin command supplies its own.
int RunBackendCommandLine(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    std::cout << kUsage;
    return 0;
  }
  ServeSettings settings;
  std::vector<std::string> rest;
  if (!ParseOptions(args, settings, rest)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    if (!rest.empty() && rest[0] == "admin") {
      // One command on one thread, hence 1 where Serve passes its serving and hashing threads
      // added together.
      auto store = OpenStore(settings.store, 1);
      return RunAdminCommand(*store, std::vector<std::string>(rest.begin() + 1, rest.end()), std::cout, std::cerr);
    }
    // No words or the single word "serve" start the server; "serve now" gets the usage text.
    if (!rest.empty() && !(rest.size() == 1 && rest[0] == "serve")) {
      std::cerr << kUsage;
      return 2;
    }
    return Serve(settings);
  } catch (const std::exception& e) {
    std::cerr << "yorunagi-backend: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace yorunagi::server
