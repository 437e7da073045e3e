/*
 * Carries out registration, login, title-data and news requests against a shared Store and reports
 * each result as an Outcome instead of throwing store errors. Inputs are checked first, then an
 * attempt is reserved for the throttles, and password hashing comes after that because it is the
 * costly step. A login ends in a ticket whose hash is stored; title data and news later look that
 * hash up. Title data answers through a callback, while the other operations block until the store
 * has replied.
 */
#include "server/BackendService.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "server/TitleContent.hpp"

namespace yorunagi::server {

namespace {

// The code must not be None, since Ok() looks at nothing else; the value stays
// default-constructed.
template <typename T>
Outcome<T> Fail(BackendErrorCode code, std::string message) {
  Outcome<T> outcome;
  outcome.failure = {code, std::move(message)};
  return outcome;
}

template <typename T>
Outcome<T> Succeed(T value) {
  Outcome<T> outcome;
  outcome.value = std::move(value);
  return outcome;
}

// What registration took before names were normalised: 3 to 64 bytes without C0 controls.
bool WasAcceptedBefore(const std::string& userName) {
  // The size counts bytes. Taking each one as unsigned char lets UTF-8 bytes from 0x80 up pass; as
  // negative chars they would compare below 0x20.
  if (userName.size() < 3 || userName.size() > 64) return false;
  return std::none_of(userName.begin(), userName.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

bool IsValidPassword(const std::string& password) { return password.size() >= 8 && password.size() <= 128; }

BackendService::BackendService(Store& store, ServiceSettings settings, Clock clock)
    : store(store), settings(settings), clock(std::move(clock)), credentials(settings.passwordStrength) {
  // Runs in the body because it needs the store reference and userNames, which are ready only once
  // the members are initialised.
  KeyOlderAccounts();
}

// Accounts made before names had look-alike keys get theirs, so a new name is checked against
// them too. One a look-alike already holds (or whose name would not be accepted now) stays without.
void BackendService::KeyOlderAccounts() {
  // A store failure ends the loop but not construction, so the service still starts; accounts left
  // without a key are tried again by the next instance built.
  try {
    for (const auto& account : store.AccountsWithoutNameKey()) {
      if (const auto name = userNames.Read(account.userName)) store.SetNameKey(account.id, name->key);
    }
  } catch (const StoreError& e) {
    std::fprintf(stderr, "yorunagi-backend: older accounts keep no look-alike key: %s\n", e.what());
  }
}

std::int64_t BackendService::SystemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Turns only StoreError into an Outcome; other exceptions pass through to the caller. T has to be
// named at the call, as it cannot be deduced from the work.
template <typename T, typename Work>
Outcome<T> BackendService::Guarded(Work work) {
  try {
    return work();
  } catch (const StoreError& e) {
    std::fprintf(stderr, "yorunagi-backend: store error: %s\n", e.what());
    return Fail<T>(BackendErrorCode::ServiceUnavailable, "The game server cannot reach its data. Try again later.");
  }
}

Outcome<bool> BackendService::Register(const std::string& userName, const std::string& password,
                                       const std::string& clientAddress) {
  const auto name = userNames.Read(userName);
  if (!name) {
    return Fail<bool>(BackendErrorCode::InvalidUserName,
                      "User name must be 3 to 64 characters without control characters");
  }
  if (!IsValidPassword(password)) {
    return Fail<bool>(BackendErrorCode::InvalidPassword, "Password must be 8 to 128 characters");
  }
  return Guarded<bool>([&] {
    const std::int64_t now = clock();
    // This reservation is never released, so successful registrations and taken names count
    // towards the limit too. The fresh ticket serves merely as a unique id for the attempt.
    if (!Reserve({{"register:" + clientAddress, settings.maxRegistrationsPerAddress}}, now, Credentials::NewTicket())) {
      return Fail<bool>(BackendErrorCode::TooManyAttempts, "Too many registrations. Try again later.");
    }
    const auto taken = [&] { return Fail<bool>(BackendErrorCode::UserNameTaken, "User name already exists"); };
    // Checked before hashing so that a taken name does not cost an argon2id run.
    if (store.FindAccount(name->text) || store.HasNameKey(name->key)) return taken();
    const auto hash = credentials.HashPassword(password);
    if (!hash) return Fail<bool>(BackendErrorCode::ServiceUnavailable, "The game server is busy. Try again later.");
    // The insert decides a race between two registrations of one name or of two look-alikes.
    if (!store.CreateAccount(name->text, name->key, *hash, now)) return taken();
    return Succeed(true);
  });
}

Outcome<LoginTicket> BackendService::Login(const std::string& userName, const std::string& password,
                                           const std::string& clientAddress) {
  // A name is looked up as it registers (NFC); an account made before that keeps its spelling.
  const auto name = userNames.Read(userName);
  // Refers to one of two strings that outlive the lambda below, which runs before Login returns.
  const std::string& lookup = name ? name->text : userName;
  if ((!name && !WasAcceptedBefore(userName)) || password.empty() || password.size() > 128) {
    return Fail<LoginTicket>(BackendErrorCode::InvalidCredentials, "Wrong user name or password");
  }
  return Guarded<LoginTicket>([&] {
    const std::int64_t now = clock();
    // Built from the normalised name, so different spellings that normalise alike share one
    // failure count.
    const std::string pairSubject = "login:" + clientAddress + " " + lookup;
    const std::string addressSubject = "addr:" + clientAddress;
    const std::string attempt = Credentials::NewTicket();
    if (!Reserve(
            {{pairSubject, settings.maxFailuresPerAccountAddress}, {addressSubject, settings.maxFailuresPerAddress}},
            now, attempt)) {
      return Fail<LoginTicket>(BackendErrorCode::TooManyAttempts, "Too many failed logins. Try again later.");
    }
    auto account = store.FindAccount(lookup);
    // Second try with the name exactly as typed, for an older account stored under a spelling that
    // normalising changes.
    if (!account && lookup != userName) account = store.FindAccount(userName);
    bool verified = false;
    if (account) verified = credentials.VerifyPassword(account->passwordHash, password);
    else credentials.VerifyAgainstDummy(password);
    // A wrong password keeps its reservation: that is the recorded failure.
    if (!verified) return Fail<LoginTicket>(BackendErrorCode::InvalidCredentials, "Wrong user name or password");
    // Success clears the failures of this account and address, but gives back only its own
    // reservation on the address. With 7 failures on other accounts, the address count goes to 8
    // and returns to 7, so logging in to one account does not reset guessing at others.
    store.ClearFailedLogins(pairSubject);
    store.ReleaseAttempt(addressSubject, attempt);
    LoginTicket ticket{Credentials::NewTicket(), now + settings.ticketLifetimeSeconds};
    // The store receives just the hash; the plain ticket exists only in the answer.
    store.AddTicket(Credentials::TicketHash(ticket.ticket), account->id, ticket.expiresAt);
    PruneNowAndThen(now);
    return Succeed(std::move(ticket));
  });
}

// Early refusals call done before this returns; otherwise it runs when the check completes. The
// callback holds this, so the service must outlive pending checks.
void BackendService::TitleDataJson(TicketChecks& checks, const std::string& ticket, std::vector<std::string> keys,
                                   std::function<void(Outcome<std::string>)> done) {
  if (keys.size() > kMaxKeys) return done(Fail<std::string>(BackendErrorCode::InvalidRequest, "Too many keys"));
  for (const auto& key : keys) {
    if (!IsValidTitleDataKey(key)) return done(Fail<std::string>(BackendErrorCode::InvalidRequest, "Bad key"));
  }
  if (ticket.size() != 64) return done(Fail<std::string>(BackendErrorCode::NotAuthenticated, "Please log in again"));
  checks.Check(Credentials::TicketHash(ticket), clock(),
               [this, keys = std::move(keys), done = std::move(done)](std::optional<TicketStatus> status,
                                                                      const std::exception_ptr& failure) {
                 Outcome<std::string> outcome;
                 try {
                   outcome = Guarded<std::string>([&] {
                     // Rethrown inside Guarded so that a StoreError from the check gets the same
                     // answer as one from reading the data.
                     if (failure) std::rethrow_exception(failure);
                     if (!status) return Fail<std::string>(BackendErrorCode::NotAuthenticated, "Please log in again");
                     return Succeed(titleData.ObjectJson(store, status->titleDataVersion, keys));
                   });
                 } catch (const std::exception& e) {  // answered all the same: no request is left hanging
                   std::fprintf(stderr, "yorunagi-backend: /v1/title-data failed: %s\n", e.what());
                   outcome = Fail<std::string>(BackendErrorCode::ServiceUnavailable,
                                               "The game server failed. Try again later.");
                 }
                 // Outside the try block, so an exception thrown by done itself cannot lead to a
                 // second call.
                 done(std::move(outcome));
               });
}

std::unique_ptr<TicketChecks> BackendService::OpenTicketChecks(boost::asio::io_context& loop, int lanes) {
  return store.OpenTicketChecks(loop, lanes);
}

Outcome<std::vector<NewsEntry>> BackendService::News(const std::string& ticket) {
  using List = std::vector<NewsEntry>;
  return Guarded<List>([&] {
    if (!IsAuthenticated(ticket)) return Fail<List>(BackendErrorCode::NotAuthenticated, "Please log in again");
    return Succeed(store.News());
  });
}

bool BackendService::IsReady() {
  return Guarded<bool>([&] {
           // The version is discarded: the query matters only because it throws StoreError when
           // the store fails.
           store.SchemaVersion();
           return Succeed(true);
         })
      .Ok();
}

bool BackendService::IsAuthenticated(const std::string& ticket) {
  if (ticket.size() != 64) return false;
  return store.TicketAccount(Credentials::TicketHash(ticket), clock()).has_value();
}

bool BackendService::Reserve(const std::vector<AttemptLimit>& limits, std::int64_t now, const std::string& attempt) {
  // Attempts count from the start of the window: with the default 900 seconds and now at 10000,
  // from 9100.
  return store.ReserveAttempt(limits, now - settings.failureWindowSeconds, now, attempt);
}

void BackendService::PruneNowAndThen(std::int64_t now) {
  // fetch_add returns the count before adding, so the 1st, 257th and 513th successful logins of
  // this instance prune.
  if (loginCount.fetch_add(1) % 256 != 0) return;
  store.DeleteExpiredTickets(now);
  // The same cutoff as in Reserve, so attempts that still count are kept.
  store.DeleteFailedLoginsBefore(now - settings.failureWindowSeconds);
}

}  // namespace yorunagi::server
