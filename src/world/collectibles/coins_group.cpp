/*
 * Fills the group with pooled coins each time it is enabled. It first gives back the coins of the
 * last round, then draws a formation, takes and places its coins, sets each one up, and keeps
 * their loans for the next FreeCoins.
 */
#include "world/collectibles/coins_group.h"

#include "engine/core/random.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "foundation/tarvelon.h"
#include "world/collectibles/coin_controller.h"

namespace TarvelonRunner {

void CoinsGroup::Formation::Describe(engine::Fields& fields) {
  fields.Add("width", width);
  fields.Add("height", height);
  fields.Add("places", places);
}

void CoinsGroup::Describe(engine::Fields& fields) {
  fields.Require("formations", formations);
  fields.Require("spacing", spacing);
}

void CoinsGroup::Validate(engine::ContentCheck& check) {
  // CreateGroup picks a formation without checking that there is one.
  if (formations.empty()) check.Fail("formations", "there is none to lay out");
}

void CoinsGroup::OnEnable() {
  FreeCoins();
  CreateGroup();
}

void CoinsGroup::FreeCoins() {
  // Loans are kept instead of bare pointers, because a coin taken back early may already serve
  // another group.
  for (const PoolLoan& coin : coins) Tarvelon::Pools()->FreeLoan(coin);
  coins.clear();
}

void CoinsGroup::CreateGroup() {
  const Formation& formation = engine::Random().Pick(formations);
  std::vector<engine::SceneObject*> laidOut = CreateRectangle(formation.width, formation.height);
  // Listed places are used as they stand, while the rectangle is scaled by spacing. A formation
  // with zero width or height adds only its list.
  for (const engine::Vec2 place : formation.places) laidOut.push_back(TakeCoin(place));
  for (engine::SceneObject* coin : laidOut) {
    coin->Require<CoinController>().Setup();
    coins.push_back(Tarvelon::Pools()->LoanOf(*coin));
  }
}

std::vector<engine::SceneObject*> CoinsGroup::CreateRectangle(int width, int height) {
  std::vector<engine::SceneObject*> rectangle;
  for (int column = 0; column < width; ++column) {
    // Centres the columns on zero: a width of 3 gives -1, 0 and 1, and a width of 4 gives -1.5,
    // -0.5, 0.5 and 1.5, before spacing.
    const float x = static_cast<float>(2 * column + 1 - width) / 2;
    for (int row = 1; row <= height; ++row) {
      rectangle.push_back(TakeCoin(engine::Vec2{x, static_cast<float>(row)} * spacing));
    }
  }
  return rectangle;
}

engine::SceneObject* CoinsGroup::TakeCoin(engine::Vec2 place) {
  engine::SceneObject* coin = Tarvelon::Pools()->GetInstance(coinsHash);
  if (!coin) throw std::logic_error("the pool of coins does not exist");
  coin->SetParent(&Object());
  coin->GetTransform().SetLocalPosition({place, 0});
  return coin;
}

}  // namespace TarvelonRunner
