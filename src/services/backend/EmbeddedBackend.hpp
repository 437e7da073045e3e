#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/Credentials.hpp"
#include "services/backend/Backend.hpp"

namespace yorunagi {

namespace server {
class SqliteStore;
class BackendService;
class BackendServer;
}  // namespace server

class HttpBackend;

// The backend the game runs itself when no address is set: the server's own code on a
// loopback port, its SQLite file in the data folder, the title data and news from the
// shipped files (published again at every start, so an update of the game updates them).
// The game talks to it over HTTP like to any other backend.
class EmbeddedBackend : public Backend {
 public:
  struct Options {
    std::filesystem::path storeFile;
    std::filesystem::path contentFolder;  // TitleData.json and News.json
    server::Credentials::Strength passwordStrength = server::Credentials::Strength::Interactive;
  };

  explicit EmbeddedBackend(const Options& options);
  ~EmbeddedBackend() override;

  // Empty when running; otherwise why it could not start (every call then fails with it).
  const std::string& StartError() const { return startError; }
  int Port() const;
  // The store, for tools and tests acting as the studio (publishing, revoking).
  server::SqliteStore* Store() { return store.get(); }

  void RegisterUser(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) override;
  void Login(const std::string& userName, const std::string& password, Done onSuccess, Failed onError) override;
  void GetTitleData(const std::vector<std::string>& keys, GotTitleData onSuccess, Failed onError) override;
  void GetTitleNews(GotNews onSuccess, Failed onError) override;

 private:
  bool Refused(const Failed& onError);

  std::string startError;
  std::unique_ptr<server::SqliteStore> store;
  std::unique_ptr<server::BackendService> service;
  std::unique_ptr<server::BackendServer> server;
  std::unique_ptr<HttpBackend> client;
};

}  // namespace yorunagi
