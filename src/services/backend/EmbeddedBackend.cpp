/*
 * Runs the game server inside the game's own process and talks to it over local HTTP, so the calls
 * take the same route as with a remote one. The constructor builds store, service, server and
 * client in that order, each resting on the one before. `client` is set last and so marks a
 * successful start: while it is null, calls are answered with `startError` instead of being
 * forwarded.
 */
#include "services/backend/EmbeddedBackend.hpp"

#include "platform/net/MainThreadQueue.hpp"
#include "server/BackendServer.hpp"
#include "server/SqliteStore.hpp"
#include "server/TitleContent.hpp"
#include "services/backend/HttpBackend.hpp"

namespace yorunagi {

namespace {

// Publishes the shipped files; a broken one leaves what was published before.
void PublishShippedContent(server::Store& store, const std::filesystem::path& folder, std::string& error) {
  const auto now = server::BackendService::SystemClock();
  // The two files are handled separately, so a failure reading one does not keep the other from
  // being published.
  if (const auto data = server::ReadTitleDataFile(folder / "TitleData.json", error)) store.PublishTitleData(*data);
  if (const auto news = server::ReadNewsFile(folder / "News.json", now, error)) store.PublishNews(*news);
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(const Options& options) {
  try {
    server::ServerOptions serverOptions;
    // Loopback address, so other machines cannot connect. Port 0 lets the system pick a free port,
    // which is why the client's address is put together only after Start.
    serverOptions.bindAddress = "127.0.0.1";
    serverOptions.port = 0;
    serverOptions.threads = 2;
    store = std::make_unique<server::SqliteStore>(options.storeFile, serverOptions.threads + serverOptions.hashThreads);
    std::string contentError;
    PublishShippedContent(*store, options.contentFolder, contentError);
    server::ServiceSettings settings;
    settings.passwordStrength = options.passwordStrength;
    service = std::make_unique<server::BackendService>(*store, settings);
    server = std::make_unique<server::BackendServer>(*service, serverOptions);
    if (!server->Start()) {
      startError = "The built-in game server could not open a local port.";
      return;
    }
    client = std::make_unique<HttpBackend>("http://127.0.0.1:" + std::to_string(server->Port()));
  } catch (const std::exception& e) {
    // A standard exception from any step ends here, so the game still gets a backend object, one
    // that refuses its calls with this text.
    startError = std::string("The built-in game server could not start: ") + e.what();
  }
}

EmbeddedBackend::~EmbeddedBackend() {
  // The client goes first, so it never outlives the server it sends to.
  client.reset();
  if (server) server->Stop();
}

int EmbeddedBackend::Port() const { return server ? server->Port() : -1; }

bool EmbeddedBackend::Refused(const Failed& onError) {
  if (client) return false;
  platform::MainThreadQueue::Install();
  // Posted rather than called, since no callback may run inside the call that was given it. The
  // lambda holds copies of the callback and the error, so it does not depend on this object still
  // being there.
  platform::MainThreadQueue::Post([onError, error = BackendError{0, startError}] { onError(error); });
  return true;
}

void EmbeddedBackend::RegisterUser(const std::string& userName, const std::string& password, Done onSuccess,
                                   Failed onError) {
  // Refused takes `onError` by reference and copies it when needed, so the callback is still whole
  // when it is moved on here.
  if (!Refused(onError)) client->RegisterUser(userName, password, std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::Login(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) {
  if (!Refused(onError)) client->Login(userName, password, std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetTitleData(const std::vector<std::string>& keys, GotTitleData onSuccess, Failed onError) {
  if (!Refused(onError)) client->GetTitleData(keys, std::move(onSuccess), std::move(onError));
}

void EmbeddedBackend::GetTitleNews(GotNews onSuccess, Failed onError) {
  if (!Refused(onError)) client->GetTitleNews(std::move(onSuccess), std::move(onError));
}

}  // namespace yorunagi
