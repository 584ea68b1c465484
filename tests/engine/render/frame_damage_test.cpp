/*
 * Checks which parts of the target Batcher::FindDamage wants drawn again when one frame follows
 * another. FrameOf turns a list of pixel rectangles into a frame with one batch for each, so the
 * frames compared are plain data built by hand. Their vertices and bounds are in clip coordinates
 * from -1 to 1, while the regions that come back are in pixels.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/render/batcher.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;

// A side of a power of two keeps every pixel exact in clip coordinates.
constexpr float SIDE = 128;
const Rect WHOLE{0, 0, SIDE, SIDE};

Texture sky{"sky", {}, {}};
Texture hills{"hills", {}, {}};
Texture runner{"runner", {}, {}};

/// A picture of one batch, at a rectangle of pixels.
struct Quad {
  const Texture* texture;
  Rect pixels;
  Batcher::Mode mode = Batcher::Mode::Blended;
};

Batcher::Frame FrameOf(const std::vector<Quad>& quads) {
  Batcher::Frame frame;
  frame.targetSize = {SIDE, SIDE};
  frame.whole = true;
  for (const Quad& quad : quads) {
    // Maps pixels 0 to 128 onto -1 to 1; pixel 20, for one, becomes exactly -0.6875.
    const Rect clip{quad.pixels.x / SIDE * 2 - 1, quad.pixels.y / SIDE * 2 - 1, quad.pixels.width / SIDE * 2,
                    quad.pixels.height / SIDE * 2};
    // Batches, revisions and bounds run in parallel, one entry for each quad, so revision 2
    // belongs to the third quad of a scene.
    frame.batches.push_back({{quad.texture, quad.mode}, frame.indices.size(), frame.vertices.size(), false});
    frame.revisions.push_back(quad.texture->Revision());
    frame.bounds.push_back(clip);
    const auto first = static_cast<std::uint32_t>(frame.vertices.size());
    for (Vec2 corner : {clip.Min(), Vec2{clip.Max().x, clip.y}, clip.Max(), Vec2{clip.x, clip.Max().y}}) {
      frame.vertices.push_back({corner, {}, {255, 255, 255, 255}});
    }
    // Indices count from the frame's first vertex and not the batch's: the second quad has 4, 5,
    // 6, 4, 6, 7.
    for (std::uint32_t index : {0, 1, 2, 0, 2, 3}) frame.indices.push_back(first + index);
  }
  return frame;
}

/// Each changed picture's pixels, and one more around them.
Rect Around(Rect pixels) {
  return {pixels.x - 1, pixels.y - 1, pixels.width + 2, pixels.height + 2};
}

TEST(FrameDamage, IsWhereAndOnlyWhereTheFrameDrawsSomethingElse) {
  const Quad back{&sky, WHOLE}, hill{&hills, {0, 0, 128, 40}}, girl{&runner, {20, 30, 10, 20}};
  const Quad moved{&runner, {24, 30, 10, 20}}, far{&runner, {100, 90, 10, 10}};
  const Quad mask{&hills, {60, 60, 8, 8}, Batcher::Mode::Mask};
  const std::vector<Quad> scene{back, hill, girl};
  struct Case {
    const char* what;
    std::vector<Quad> before, now;
    std::vector<Rect> damage;
    // Applied to the new frame once it is built, for changes that a list of quads cannot express.
    std::function<void(Batcher::Frame&)> change = {};
  };
  // The girl covers x 20 to 30 and, once moved, 24 to 34, with y 30 to 50 both times; one pixel
  // more around them gives (19, 29) to (35, 51). Regions stop at the target's edge, so the hill's
  // 128 by 40 grows just to y 41.
  const std::vector<Case> cases{
      {"nothing changes", scene, scene, {}},
      {"a picture moves", scene, {back, hill, moved}, {Rect::Between({19, 29}, {35, 51})}},
      {"one comes between others", {back, girl}, {back, hill, girl}, {{0, 0, 128, 41}}},
      {"one goes", {back, hill, girl, far}, {back, hill, girl}, {Around(far.pixels)}},
      {"changes far apart are drawn apart",
       {back, girl},
       {back, moved, far},
       {Rect::Between({19, 29}, {35, 51}), Around(far.pixels)}},
      {"a texture's pixels change",
       scene,
       scene,
       {Around(girl.pixels)},
       [](Batcher::Frame& frame) { ++frame.revisions[2]; }},
      {"a mask changes", {back, mask, girl}, {back, girl}, {WHOLE}},
      {"the background changes",
       scene,
       scene,
       {WHOLE},
       [](Batcher::Frame& frame) {
         frame.background = {0, 0, 1};
       }},
      {"the target changes", scene, scene, {WHOLE}, [](Batcher::Frame& frame) { frame.targetSize.y = 64; }},
      {"the frame was sent in parts", scene, scene, {WHOLE}, [](Batcher::Frame& frame) { frame.whole = false; }},
  };
  // One list serves the whole loop, so regions left over from the case before would make the next
  // one fail.
  std::vector<Rect> damage;
  for (const Case& each : cases) {
    Batcher::Frame now = FrameOf(each.now);
    if (each.change) each.change(now);
    Batcher::FindDamage(FrameOf(each.before), now, damage);
    std::vector<Rect> expected = each.damage;
    // Whole means the new target's size: where that shrinks to 128 by 64, the region does too.
    if (!expected.empty() && expected[0] == WHOLE) expected[0] = Rect::Between({}, now.targetSize);
    EXPECT_THAT(damage, ElementsAreArray(expected)) << each.what;
  }
}

TEST(FrameDamage, ManyChangesAreJoinedIntoFewRegionsThatCoverThemAll) {
  // Three near each corner.
  std::vector<Quad> before{{&sky, WHOLE}}, now{{&sky, WHOLE}};
  for (Vec2 corner : {Vec2{4, 4}, Vec2{100, 4}, Vec2{4, 100}, Vec2{100, 100}}) {
    for (float step : {0.0f, 8.0f, 16.0f}) {
      before.push_back({&runner, {corner.x + step, corner.y, 4, 4}});
      // The added 1 makes the picture with step 0 move as well, so twelve pictures change.
      now.push_back({&runner, {corner.x + step / 2, corner.y + 1 + step / 4, 4, 4}});
    }
  }
  std::vector<Rect> damage;
  Batcher::FindDamage(FrameOf(before), FrameOf(now), damage);
  ASSERT_EQ(damage.size(), Batcher::MOST_REGIONS);
  float area = 0;
  for (const Rect& region : damage) area += region.width * region.height;
  // A cluster with its margin takes 22 by 11 pixels, and four take 968, well under the limit of
  // 2048. One region across two clusters at the same x would take 22 by 107, which is 2354.
  EXPECT_LT(area, SIDE * SIDE / 8);
  // Starts behind the sky, which does not change. One region has to hold both corners, so a
  // picture split between two regions fails.
  for (size_t i = 1; i < now.size(); ++i) {
    for (const Quad* quad : {&before[i], &now[i]}) {
      EXPECT_TRUE(std::ranges::any_of(damage, [&](const Rect& region) {
        return region.Contains(quad->pixels.Min()) && region.Contains(quad->pixels.Max());
      })) << i;
    }
  }
}

}  // namespace
}  // namespace engine
