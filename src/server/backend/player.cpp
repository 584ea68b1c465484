/*
 * Reads and writes one account's counters, characters and victims straight from the database, with
 * nothing cached in between. Add and Raise build on Get and Set, so they read first and then
 * write; they rely on the request's transaction to keep the two steps together.
 */
#include "server/backend/player.h"

#include <algorithm>

#include "server/store/database.h"

namespace server {
namespace {

constexpr std::int64_t MAX_SUM = 2'000'000'000;
constexpr std::size_t MAX_VICTIMS = 20;

}  // namespace

std::string Player::Name() const {
  // Throws if the account has no row, so a Player must be made with the id of an existing account.
  return database.FindText("SELECT name FROM accounts WHERE id = ?", id).value();
}

std::int64_t Player::Get(std::string_view counter) const {
  return database.FindInteger("SELECT value FROM counters WHERE account = ? AND name = ?", id, counter).value_or(0);
}

void Player::Set(std::string_view counter, std::int64_t value) {
  // The game repeats some reports many times a second; those must not each cost a sync of the disk.
  if (value != Get(counter)) database.Run("REPLACE INTO counters VALUES (?, ?, ?)", id, counter, value);
}

std::int64_t Player::Add(std::string_view counter, std::int64_t amount) {
  // Only the top is capped: 1,999,999,990 plus 25 gives 2,000,000,000. A negative amount can take
  // the counter below zero, so a caller that spends must check the balance first.
  const std::int64_t sum = std::min(Get(counter) + amount, MAX_SUM);
  Set(counter, sum);
  return sum;
}

void Player::Raise(std::string_view counter, std::int64_t value) {
  Set(counter, std::max(Get(counter), value));
}

bool Player::Owns(const std::string& handle) const {
  return database.Query("SELECT 1 FROM characters WHERE account = ? AND handle = ? AND trial_end IS NULL", id, handle)
      .Next();
}

void Player::Grant(const std::string& handle) {
  // Turns a trial into ownership. A character already owned is left alone, since a fresh row could
  // change its place in the order of Characters.
  if (!Owns(handle)) database.Run("REPLACE INTO characters VALUES (?, ?, NULL)", id, handle);
}

void Player::StartTrial(const std::string& handle, Milliseconds end) {
  // Ownership is not checked here. The caller must do it, or an owned character could be turned
  // into a trial.
  database.Run("REPLACE INTO characters VALUES (?, ?, ?)", id, handle, end);
}

std::vector<HeldCharacter> Player::Characters(Milliseconds now) const {
  // A trial that ends exactly now is over. The second column tells a missing end from a real one.
  Rows rows = database.Query(
      "SELECT handle, trial_end IS NOT NULL, trial_end FROM characters "
      "WHERE account = ? AND (trial_end IS NULL OR trial_end > ?) ORDER BY rowid",
      id, now);
  std::vector<HeldCharacter> held;
  while (rows.Next()) held.push_back({rows.Text(0), rows.Integer(1) ? std::optional(rows.Integer(2)) : std::nullopt});
  return held;
}

std::string Player::CurrentCharacter() const {
  return database.FindText("SELECT current_character FROM accounts WHERE id = ?", id).value();
}

void Player::SetCurrentCharacter(const std::string& handle) {
  database.Run("UPDATE accounts SET current_character = ? WHERE id = ?", handle, id);
}

std::vector<std::string> Player::Victims(std::string_view service) const {
  Rows rows = database.Query("SELECT name FROM victims WHERE account = ? AND service = ? ORDER BY rowid", id, service);
  std::vector<std::string> names;
  while (rows.Next()) names.push_back(rows.Text(0));
  return names;
}

void Player::AddVictim(std::string_view service, const std::string& name) {
  // Once 20 names are kept, later ones are dropped; the earlier ones stay.
  if (Victims(service).size() >= MAX_VICTIMS) return;
  database.Run("INSERT OR IGNORE INTO victims VALUES (?, ?, ?)", id, service, name);
}

void Player::ClearVictims(std::string_view service) {
  database.Run("DELETE FROM victims WHERE account = ? AND service = ?", id, service);
}

}  // namespace server
