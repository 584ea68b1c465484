/*
 * Logs players in, issues and checks their tickets, and ties device, custom and generic ids to
 * accounts. A login hashes the id it is given, looks up the account under that hash, makes one if
 * asked to, and answers with a new ticket. Later requests present the ticket, which Authenticate
 * turns back into a Player before a link, unlink or lookup handler runs. Ids and tickets are
 * stored as hashes, so a lookup must hash its input in the same way as the write did.
 */
#include "server/backend/accounts.h"

#include <fmt/format.h>

#include <vector>

#include "server/common/errors.h"
#include "server/common/secrets.h"

namespace server {
namespace {

constexpr std::string_view TITLE_ID = "tarvelon";
constexpr std::string_view DEVICE = "device";
constexpr std::string_view CUSTOM = "custom";

constexpr std::size_t ACCOUNT_ID_BYTES = 8;
constexpr std::size_t TICKET_BYTES = 32;
constexpr Milliseconds TICKET_IDLE_LIFE = 30 * DAY;
constexpr Milliseconds TICKET_RENEWAL_INTERVAL = HOUR;  // so that reading is seldom a write
constexpr std::int64_t MAX_TICKETS_PER_ACCOUNT = 64;
// A custom id alone opens its account, so a short public nickname must not become one.
constexpr std::size_t MIN_CUSTOM_ID_BYTES = 16;
constexpr std::size_t MAX_PUSH_TOKEN_BYTES = 4096;

// Draws adjective, noun and number until no account has the name. The number comes from 1 to 99 at
// first, then from 1 to 198, then from 1 to 396.
std::string MakeUpName(Call& call) {
  // The numbers grow with every clash, so the search ends however many names are taken.
  for (std::int64_t highest = 99;; highest *= 2) {
    std::string name = call.dice.Pick(call.title.nameAdjectives);
    name += call.dice.Pick(call.title.nameNouns);
    name += std::to_string(call.dice.Between(1, highest));
    if (!call.database.FindInteger("SELECT 1 FROM accounts WHERE name = ?", name)) return name;
  }
}

// The network's allowance is taken before anything is written, so a refused caller leaves no rows
// behind. The new account gets its name, its first character and the credential that opened it, so
// that the next login with the same credential finds it.
std::string CreateAccount(Call& call, const Credential& credential) {
  if (!call.newAccounts.Take(call.network, call.now)) {
    throw ApiError(errors::TOO_SOON, "Too many accounts were made from your network lately. Try again later.");
  }
  std::string id = RandomToken(ACCOUNT_ID_BYTES);
  call.database.Run("INSERT INTO accounts VALUES (?, ?, ?)", id, MakeUpName(call), call.title.firstCharacter);
  credential.LinkTo(call.database, id);
  Player player(call.database, id);
  player.Grant(call.title.firstCharacter);
  // As if a video had just been seen, so that a new player's first hours go without interstitials.
  player.Set(counters::LAST_VIDEO_TIME, call.now);
  return id;
}

// Makes room before adding: all but the 63 most recently used tickets of the account are deleted,
// and the new one is the 64th. An older session beyond that number is thereby signed out. In
// SQLite LIMIT -1 means no limit; it is there because OFFSET cannot stand without a LIMIT.
std::string IssueTicket(Call& call, const std::string& account) {
  call.database.Run(
      "DELETE FROM tickets WHERE hash IN "
      "(SELECT hash FROM tickets WHERE account = ? ORDER BY last_used DESC, rowid DESC LIMIT -1 OFFSET ?)",
      account, MAX_TICKETS_PER_ACCOUNT - 1);
  std::string ticket = RandomToken(TICKET_BYTES);
  // The ticket itself goes only to the caller. The table holds its hash, from which it cannot be
  // given out again.
  call.database.Run("INSERT INTO tickets VALUES (?, ?, ?)", HashSecret(ticket), account, call.now);
  return ticket;
}

Json ToAnswer(const Login& login) {
  return {{"accountId", login.player.Id()}, {"ticket", login.ticket}, {"newAccount", login.newAccount}};
}

Json LogInWithDevice(Call& call) {
  // Checked like all input, but of no use to us and so not kept.
  call.arguments.OptionalText("deviceModel");
  call.arguments.OptionalText("os");
  return ToAnswer(LogIn(call, Credential::Device(call.arguments), call.arguments.OptionalFlag("createAccount")));
}

void RequireLongCustomId(const Arguments& arguments) {
  if (arguments.Text("customId").size() >= MIN_CUSTOM_ID_BYTES) return;
  throw ApiError(errors::INVALID_PARAMETERS,
                 fmt::format("\"customId\" is a secret and must have at least {} bytes.", MIN_CUSTOM_ID_BYTES));
}

// The length is checked only when an account may be created, so a shorter custom id that is
// already linked still logs in.
Json LogInWithCustomId(Call& call) {
  const bool createAccount = call.arguments.OptionalFlag("createAccount");
  if (createAccount) RequireLongCustomId(call.arguments);
  return ToAnswer(LogIn(call, Credential::Custom(call.arguments), createAccount));
}

bool HasCustomId(PlayerCall& call) {
  return call.database.Query("SELECT 1 FROM credentials WHERE account = ? AND kind = ?", call.player.Id(), CUSTOM)
      .Next();
}

Json GetAccount(PlayerCall& call) {
  // An id that no account holds gives an empty optional, which differs from the player's id, so
  // the result is false just as for another account's id.
  const bool matches = call.arguments.Has("customId") &&
                       Credential::Custom(call.arguments).FindAccount(call.database) == call.player.Id();
  return {{"accountId", call.player.Id()},
          {"name", call.player.Name()},
          {"hasCustomId", HasCustomId(call)},
          {"customIdMatches", matches}};
}

// Passes when nobody holds the id or when this player does, so repeating a link is not an error.
void RequireNotTaken(const PlayerCall& call, const std::optional<std::string>& holder) {
  if (holder && holder != call.player.Id()) throw ApiError(errors::ID_TAKEN, "Another account holds that id.");
}

Json LinkDevice(PlayerCall& call) {
  const Credential device = Credential::Device(call.arguments);
  // Forcing gives away nothing: whoever knows the device id can log in to the account that loses it.
  if (!call.arguments.OptionalFlag("forceLink")) RequireNotTaken(call, device.FindAccount(call.database));
  device.LinkTo(call.database, call.player.Id());
  return Json::object();
}

// READ picks the kind of credential, so one body serves both the device route and the custom
// route.
template <Credential (*READ)(const Arguments&)>
Json Unlink(PlayerCall& call) {
  const Credential credential = READ(call.arguments);
  // An id that nobody holds and one that another account holds get the same answer. Without this
  // test the DELETE below, which does not look at the account, would unlink other players' ids.
  if (credential.FindAccount(call.database) != call.player.Id()) {
    throw ApiError(errors::NOT_FOUND, "That id is not linked to this account.");
  }
  call.database.Run("DELETE FROM credentials WHERE kind = ? AND hash = ?", credential.kind, credential.hash);
  return Json::object();
}

Json LinkCustomId(PlayerCall& call) {
  RequireLongCustomId(call.arguments);
  const Credential custom = Credential::Custom(call.arguments);
  const auto holder = custom.FindAccount(call.database);
  RequireNotTaken(call, holder);
  // After the check above, the holder is either this account or nobody. Linking the same id again
  // therefore passes, while a second, different custom id is refused: the old one has to be
  // unlinked first. Devices have no such limit.
  if (!holder && HasCustomId(call)) throw ApiError(errors::WRONG_MOMENT, "This account has another custom id.");
  custom.LinkTo(call.database, call.player.Id());
  return Json::object();
}

std::string ReadService(const Arguments& arguments) {
  std::string service = arguments.Text("service");
  if (service != STREAMING_SERVICE && service != MESSAGING_SERVICE) {
    throw ApiError(errors::INVALID_PARAMETERS, "\"service\" is not a known service.");
  }
  return service;
}

/// The forms in which an id may have been stored. A name on the streaming service is kept in NFC; before names were
/// compared so, one that came decomposed was kept as it came.
std::vector<std::string> StoredForms(const std::string& service, const std::string& userId) {
  const auto name = service == STREAMING_SERVICE ? ToDisplayName(userId) : std::nullopt;
  // Messaging handles, and names that ToDisplayName does not accept, are looked up just as they
  // were given.
  if (!name) return {userId};
  // A name with an accented letter such as "é" has two forms, one with a single code point and one
  // with "e" and a combining accent. A plain ASCII name has one, so it is not looked up twice.
  std::string decomposed = Decomposed(*name);
  if (decomposed == *name) return {*name};
  return {*name, std::move(decomposed)};
}

/// The messaging handle doubles as the custom id, which is a secret; so no generic id is stored in clear.
std::optional<std::string> FindGenericId(Call& call, const std::string& service, const std::string& userId) {
  // The hashes of the two forms differ, so each needs its own query. The composed form comes
  // first, and the first form that has a holder decides.
  for (const std::string& form : StoredForms(service, userId)) {
    auto account = call.database.FindText("SELECT account FROM generic_ids WHERE service = ? AND user_id = ?", service,
                                          HashSecret(form));
    if (account) return account;
  }
  return std::nullopt;
}

Json LinkGenericId(PlayerCall& call) {
  const std::string service = ReadService(call.arguments);
  const std::string userId =
      service == STREAMING_SERVICE ? call.arguments.DisplayName("userId") : call.arguments.Text("userId");
  RequireNotTaken(call, FindGenericId(call, service, userId));
  // An account has one id for each service, so this frees its earlier one.
  call.database.Run("REPLACE INTO generic_ids VALUES (?, ?, ?)", service, HashSecret(userId), call.player.Id());
  return Json::object();
}

// An id that is not linked gives an empty list, not an error. The answer repeats the id as the
// caller wrote it, whichever stored form matched.
Json LookUpGenericId(PlayerCall& call) {
  const std::string service = ReadService(call.arguments);
  const std::string userId = call.arguments.OptionalText("userId");
  Json accounts = Json::array();
  if (const auto account = FindGenericId(call, service, userId)) {
    accounts.push_back({{"service", service}, {"userId", userId}, {"accountId", *account}});
  }
  return {{"accounts", accounts}};
}

Json RegisterPushToken(PlayerCall& call) {
  call.database.Run("REPLACE INTO push_tokens VALUES (?, ?)", call.player.Id(),
                    HashSecret(call.arguments.Text("token", MAX_PUSH_TOKEN_BYTES)));
  return Json::object();
}

}  // namespace

Credential Credential::Device(const Arguments& arguments) {
  return {DEVICE, HashSecret(arguments.Text("deviceId"))};
}

Credential Credential::Custom(const Arguments& arguments) {
  return {CUSTOM, HashSecret(arguments.Text("customId"))};
}

std::optional<std::string> Credential::FindAccount(Database& database) const {
  return database.FindText("SELECT account FROM credentials WHERE kind = ? AND hash = ?", kind, hash);
}

void Credential::LinkTo(Database& database, const std::string& account) const {
  database.Run("REPLACE INTO credentials VALUES (?, ?, ?)", kind, hash, account);
}

// The flag createAccount matters only when the credential is unknown; an existing account is
// simply opened. Each successful login issues a further ticket and leaves the account's others
// valid, up to the limit in IssueTicket.
Login LogIn(Call& call, const Credential& credential, bool createAccount) {
  if (call.arguments.Text("titleId") != TITLE_ID) {
    throw ApiError(errors::INVALID_PARAMETERS, "\"titleId\" is not a title of this server.");
  }
  const auto found = credential.FindAccount(call.database);
  if (!found && !createAccount) throw ApiError(errors::ACCOUNT_NOT_FOUND, "No account has that id.");
  const std::string account = found ? *found : CreateAccount(call, credential);
  return {Player(call.database, account), IssueTicket(call, account), !found};
}

// A ticket lives for 30 days from its last recorded use. Use is recorded only when the record is
// over an hour old: after a recorded use at 10:00, one at 10:40 writes nothing and one at 11:05
// does. A ticket can thus expire up to an hour early, counted from its true last use.
Player Authenticate(Call& call, const std::string& ticket) {
  const std::string hash = HashSecret(ticket);
  const auto account = call.database.FindText("SELECT account FROM tickets WHERE hash = ? AND last_used > ?", hash,
                                              call.now - TICKET_IDLE_LIFE);
  if (!account) throw ApiError(errors::NOT_SIGNED_IN, "The ticket is missing, unknown or expired.");
  call.database.Run("UPDATE tickets SET last_used = ? WHERE hash = ? AND last_used < ?", call.now, hash,
                    call.now - TICKET_RENEWAL_INTERVAL);
  return Player(call.database, *account);
}

// The two logins are open routes because the caller has no ticket yet; the others need the player
// that the ticket names.
void AddAccountRoutes(Router& router, const Services& services) {
  AddOpenRoute(router, services, "/client/login/device", LogInWithDevice);
  AddOpenRoute(router, services, "/client/login/custom", LogInWithCustomId);
  AddPlayerRoute(router, services, "/client/account", GetAccount);
  AddPlayerRoute(router, services, "/client/link/device", LinkDevice);
  AddPlayerRoute(router, services, "/client/unlink/device", Unlink<Credential::Device>);
  AddPlayerRoute(router, services, "/client/link/custom", LinkCustomId);
  AddPlayerRoute(router, services, "/client/unlink/custom", Unlink<Credential::Custom>);
  AddPlayerRoute(router, services, "/client/link/generic", LinkGenericId);
  AddPlayerRoute(router, services, "/client/lookup/generic", LookUpGenericId);
  AddPlayerRoute(router, services, "/client/push/register", RegisterPushToken);
}

}  // namespace server
