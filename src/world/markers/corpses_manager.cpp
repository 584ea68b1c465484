/*
 * Picks from other players' high scores by chance at the start and lays a corpse at each as the
 * runner nears it. OnStart builds them all with their bodies switched off and sorts them by
 * position. A distance report then drops what lies too far behind and tries a single corpse, the
 * front of the first queue, which moves to the second once a ray finds floor under it. Both queues
 * must stay nearest first, since only their fronts are looked at.
 */
#include "world/markers/corpses_manager.h"

#include <algorithm>
#include <set>

#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/text.h"
#include "foundation/profile/player.h"
#include "foundation/settings/game.h"
#include "foundation/tarvelon.h"
#include "platform/stored_settings.h"
#include "runner/body/character_controller.h"
#include "runner/player/player_gameplay_status.h"

namespace TarvelonRunner {

namespace {

constexpr std::string_view SKELETON = "sharedassets/corpse/dead_character_SkeletonData";
constexpr int BODY_POOL = engine::Hash("Corpse");
constexpr int LABEL_POOL = engine::Hash("Corpse Handler Display");
constexpr engine::Vec3 BODY_PLACE{0, 5, 0};
constexpr engine::Vec3 LABEL_PLACE{0, 2, 0};

/// Metres around the player's own high score that are left to the air dancer.
constexpr int DANCER_CLEARANCE = 60;
constexpr float PROBE_RISE = 100;
constexpr float PROBE_LENGTH = 250;
constexpr float OUT_OF_SIGHT = 50;  // world units behind the runner

float XOf(const engine::Ref<engine::SceneObject>& object) {
  return object->GetTransform().Position().x;
}

/// The first body comes into view in the middle of a run, where decoding its pictures would stall a frame; they go to
/// the device before that instead.
void SendPicturesAhead(const engine::SkeletonData& data) {
  // Slots can share a texture, so the set keeps it from being sent twice.
  std::set<const engine::Texture*> sent;
  for (const std::vector<engine::Attachment>& slot : data.DefaultSkin()) {
    for (const engine::Attachment& attachment : slot) {
      if (attachment.sprite && sent.insert(attachment.sprite->texture.get()).second) {
        engine::Use<engine::Graphics>().UploadAhead(attachment.sprite->texture);
      }
    }
  }
}

}  // namespace

void CorpsesManager::OnStart() {
  // Without the skeleton both queues stay empty and the run has no corpses.
  if (!engine::Use<engine::Assets>().Has(SKELETON, engine::SkeletonData::KIND)) return;
  const auto skeletonData = engine::LoadAsset<engine::SkeletonData>(SKELETON);
  const std::string ownHandler = engine::Use<platform::StoredSettings>().GetString("customID");
  for (const auto& [handler, score] : Tarvelon::Game()->RandomGlobalHighScores()) {
    if (!Draw(Tarvelon::Game()->CorpsesChances()) || handler == ownHandler) continue;
    // With an own high score of 1000, scores from 940 to 1060 are left out, both ends included.
    if (std::abs(Tarvelon::Player()->HighScore() - score) > DANCER_CLEARANCE) AddCorpse(handler, score, skeletonData);
  }
  std::ranges::stable_sort(highScores, {}, [](const Corpse& corpse) { return XOf(corpse.first); });
  if (!highScores.empty()) SendPicturesAhead(*skeletonData);
}

void CorpsesManager::AddCorpse(const std::string& handler, int score,
                               const engine::Asset<engine::SkeletonData>& skeletonData) {
  engine::SceneObject& anchor = engine::SceneObject::Create("Corpse of " + handler, &Object());
  // Turns metres into world units: at a scale factor of 2, a score of 500 stands at x = 250.
  anchor.GetTransform().SetPosition(
      {static_cast<float>(score) / Object().Require<PlayerGameplayStatus>().ScaleFactor(), 0, 0});
  const auto attach = [&](int pool, engine::Vec3 place) -> engine::SceneObject& {
    engine::SceneObject& part = Take(pool);
    part.SetParent(&anchor);
    part.GetTransform().SetLocalPosition(place);
    return part;
  };
  engine::SceneObject& body = attach(BODY_POOL, BODY_PLACE);
  InitializeCorpse(body, skeletonData);
  // Stays off until `DistanceUpdated` has found floor to catch it.
  body.SetActive(false);
  attach(LABEL_POOL, LABEL_PLACE).Require<CorpseHandlerDisplayController>().Set(handler);
  highScores.push_back({&anchor, &body});
}

void CorpsesManager::InitializeCorpse(engine::SceneObject& corpse, engine::Asset<engine::SkeletonData> skeletonData) {
  corpse.Require<CorpseCharacterController>().Initialize(std::move(skeletonData));
}

void CorpsesManager::DistanceUpdated(int) {
  // One whose place is a gap would hold up all the others, and one whose chunk is gone would fall for ever.
  HidePassed(highScores);
  HidePassed(laid);
  if (highScores.empty()) return;

  // A copy, because `pop_front` destroys the element while it is still needed.
  const Corpse next = highScores.front();
  const auto floor = engine::Use<engine::Physics>().Raycast({XOf(next.first), RunnerPosition().y + PROBE_RISE}, {0, -1},
                                                            PROBE_LENGTH, engine::LayersNamed({"Floor"}));
  // The corpse stays at the front, to be tried again at the next report until floor turns up or
  // the runner has left it behind.
  if (!floor) return;
  highScores.pop_front();
  laid.push_back(next);
  // Moves body and label along, as both hang from the anchor: the body starts 5 units above the
  // floor, the label 2.
  next.first->GetTransform().SetPosition(floor->point);
  next.second->SetActive(true);
  next.second->Require<CharacterController>().Kill();
}

void CorpsesManager::HidePassed(std::deque<Corpse>& corpses) const {
  // Stops at the first one still in sight; with the runner at x = 300, one at 249 goes and one at
  // 250 stays.
  while (!corpses.empty() && RunnerPosition().x - XOf(corpses.front().first) > OUT_OF_SIGHT) {
    corpses.front().first->SetActive(false);
    corpses.pop_front();
  }
}

void CorpseHandlerDisplayController::Describe(engine::Fields& fields) {
  fields.Require("text", text);
}

void CorpseHandlerDisplayController::Set(const std::string& handler) {
  text->SetText("@" + handler);
}

}  // namespace TarvelonRunner
