/*
 * Runs one admin command on a store that is already open. RunAdminCommand picks a helper by the
 * command word and the exact argument count. The two publishing helpers read their file completely
 * before they touch the store, so a rejected file leaves the published content as it was. The exit
 * code is 0 for success, 1 for a command that failed and 2 for wrong usage.
 */
#include "server/AdminCommands.hpp"

#include "server/BackendService.hpp"
#include "server/TitleContent.hpp"

namespace yorunagi::server {

namespace {

int PublishTitleData(Store& store, const std::string& file, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto data = ReadTitleDataFile(file, error);
  if (!data) {
    err << error << "\n";
    return 1;
  }
  store.PublishTitleData(*data);
  out << "published " << data->size() << " title data keys\n";
  return 0;
}

int PublishNews(Store& store, const std::string& file, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto news = ReadNewsFile(file, BackendService::SystemClock(), error);
  if (!news) {
    err << error << "\n";
    return 1;
  }
  store.PublishNews(*news);
  out << "published " << news->size() << " news entries\n";
  return 0;
}

int ListAccounts(Store& store, std::ostream& out) {
  // Names and creation times only: password hashes stay in the store.
  const auto accounts = store.ListAccounts();
  for (const auto& account : accounts)
    out << account.id << "\t" << account.userName << "\t" << account.createdAt << "\n";
  out << accounts.size() << " accounts\n";
  return 0;
}

int RevokeTickets(Store& store, const std::string& userName, std::ostream& out, std::ostream& err) {
  // Tickets are revoked by account id, so the name is resolved first; an unknown name returns 1
  // and revokes nothing.
  const auto account = store.FindAccount(userName);
  if (!account) {
    err << "no account named " << userName << "\n";
    return 1;
  }
  out << "revoked " << store.RevokeTickets(account->id) << " tickets\n";
  return 0;
}

}  // namespace

int RunAdminCommand(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Without arguments the command is empty, matches no branch and ends at the usage text, as does
  // a known command with the wrong number of arguments.
  const std::string command = args.empty() ? "" : args[0];
  try {
    if (command == "publish-title-data" && args.size() == 2) return PublishTitleData(store, args[1], out, err);
    if (command == "publish-news" && args.size() == 2) return PublishNews(store, args[1], out, err);
    if (command == "list-accounts" && args.size() == 1) return ListAccounts(store, out);
    if (command == "revoke-tickets" && args.size() == 2) return RevokeTickets(store, args[1], out, err);
  } catch (const StoreError& e) {
    err << e.what() << "\n";
    return 1;
  }
  err << "usage: yorunagi-backend admin [--db STORE] publish-title-data FILE | publish-news FILE | list-accounts | "
         "revoke-tickets USER\n";
  return 2;
}

}  // namespace yorunagi::server
