/*
 * Draws small scenes through a real graphics context and checks the pixels, the number of draw
 * calls, the vertices sent and the texture memory held. The fixture sets up a screen of 100 by 100
 * pixels, white sprites that the scenes tint, and a camera at x = 20000 that stays for the whole
 * test. A scene is loaded on top of what is already there, and a screenshot then draws the frame
 * that is read back. Counts are therefore taken as a difference around a single screenshot, and
 * tests that load several scenes put the old one away first.
 */
#include <ranges>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/path_terrain.h"
#include "engine/render/screen_look.h"
#include "platform/window.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

/// A base class, so that the context outlives the engine.
struct Context {
  // Context is the first base of DrawingTest, so this is built before EngineTest and destroyed
  // after it.
  platform::Window window{{.headless = true}};
};

/// Draws through a real context, and reads the pixels back.
class DrawingTest : private Context, public EngineTest {
 protected:
  DrawingTest() : EngineTest(R"({"sortingLayers": ["Back", "Default"]})") {
    Use<Screen>() = {100, 100};
    Use<Graphics>().Attach();
    // Whole frames, so that their calls can be counted; one test keeps the screen.
    Use<Graphics>().keepsScreen = false;
    Picture white(1, 1);
    white.pixels.assign(4, 255);
    const Json format = Json::Parse(R"({"width": 1, "height": 1, "repeatX": false, "repeatY": false, "opaque": true})");
    // Two textures with the same white pixel: art/square and art/sheet look alike but cannot share
    // a texture, which is what the tests of draw calls rely on.
    for (const char* name : {"white", "paper"}) {
      Use<Assets>().InMemory("art").Add({name, "texture", std::string(name) + ".png", format}, white.ToPng());
    }
    AddAsset("art/square", "sprite", R"({"texture": "art/white", "uv": [0, 1, 1, -1], "size": 200, "pivot": 0.5})");
    AddAsset("art/sheet", "sprite", R"({"texture": "art/paper", "uv": [0, 1, 1, -1], "size": 200, "pivot": 0.5})");
    AddAsset("art/soil", "material", R"({"fill": "art/square"})");
    AddAsset("art/box", "object", R"({"components": {"SpriteRenderer": {"sprite": "art/square"}}})");
    // At z = 0 it sees ten units each way, so a unit is five pixels.
    LoadScene(
        R"([{"name": "Eye", "tag": "MainCamera", "position": [20000, 0, -10], "components": {"Camera": {"fieldOfView": 90}}}])");
  }

  /// "rrggbb" at a pixel, counted from the lower left.
  static std::string At(int x, int y) {
    // Each call draws a frame anew, so a count of draw calls must span just one of them. Picture
    // rows run from the top, so y = 0 reads row 99 of 100.
    const Picture screen = Use<Graphics>().Screenshot();
    const std::uint8_t* pixel = screen.At(x, screen.height - 1 - y);
    return fmt::format("{:02x}{:02x}{:02x}", pixel[0], pixel[1], pixel[2]);
  }
};

TEST_F(DrawingTest, LayersThenOrdersThenDepthDecideWhatIsInFrontInOneCall) {
  LoadScene(R"([{"position": [20000, 0], "children": [
    {"extends": "art/box", "components": {"SpriteRenderer": {"color": "#f00", "sortingOrder": 1}}, "position": [0, 0, 10]},
    {"extends": "art/box", "components": {"SpriteRenderer": {"color": "#0f0"}}},
    {"extends": "art/box", "components": {"SpriteRenderer": {"color": "#00f", "size": 8}}, "position": [0, 0, 10]},
    {"extends": "art/box", "components": {"SpriteRenderer": {"size": 8, "sortingLayer": "Back", "sortingOrder": 9}}},
    {"extends": "art/box", "position": [50, 0], "components": {"SpriteRenderer": {"color": "#fff8"}}}]}])");
  const long before = Use<Graphics>().GetPainter()->Statistics().drawCalls;
  // Half widths in pixels from the middle: red is 2.5, as at z = 10 things look half as large,
  // green 5, blue 10 and the white one 20. So x = 51 is red by its higher order despite its depth,
  // 54 green because it is nearer than blue, 58 blue, 68 the Back layer in spite of its order 9,
  // and 71 bare. The box at 50 units is out of view.
  EXPECT_EQ(At(51, 50), "ff0000");
  EXPECT_EQ(Use<Graphics>().GetPainter()->Statistics().drawCalls - before, 1);
  EXPECT_EQ(At(54, 50) + At(58, 50) + At(68, 50) + At(71, 50),
            "00ff00"
            "0000ff"
            "ffffff"
            "000000");
  // At z = 10 the camera is 20 units away and sees 40 across, so 4 units right of the middle is
  // 0.5 + 4 / 40.
  EXPECT_NEAR(Camera::Main()->WorldToViewport({20004, 0, 10}).x, 0.6, 1e-4);
}

TEST_F(DrawingTest, OverlaysGoOnInTheWorldsCallsAndInTheirOrder) {
  LoadScene(R"([
    {"extends": "art/box", "position": [20000, 0], "components": {"SpriteRenderer": {"color": "#f00", "size": 16}}},
    {"components": {"Canvas": {"sortingOrder": 2}}, "children": [
      {"components": {"RectTransform": {"size": 216}, "Image": {"sprite": "art/square", "color": "#00f"}}}]},
    {"components": {"Canvas": {"sortingOrder": 1}}, "children": [
      {"components": {"RectTransform": {"size": 540}, "Image": {"sprite": "art/square", "color": "#0f0"}}}]}])");
  const long before = Use<Graphics>().GetPainter()->Statistics().drawCalls;
  // The canvas with order 2 comes first in the scene and is still in front, so the sorting order
  // decides and not the place in the list.
  EXPECT_EQ(At(50, 50), "0000ff");
  EXPECT_EQ(Use<Graphics>().GetPainter()->Statistics().drawCalls - before, 1);
  // The world's sprite of 16 units covers pixels 10 to 90, so it shows at 15, outside both
  // overlays, and not at 5.
  EXPECT_EQ(At(30, 50) + At(15, 50) + At(5, 50),
            "00ff00"
            "ff0000"
            "000000");
}

TEST_F(DrawingTest, PicturesShareACallWithTheirTextureAcrossOthersThatTheyDoNotOverlap) {
  struct Box {
    // The centre, in units from the middle of the view; the default size of 4 is 20 pixels.
    float x, y;
    const char* sprite;
    const char* color;
    float size = 4;
  };
  // Drawn in the order given, from two textures. A unit is five pixels, and the view's middle is at (50, 50).
  const struct {
    const char* what;
    std::vector<Box> boxes;
    // Side by side, red and blue go in one call and green and yellow in another. Stacked, each box
    // covers part of the one before and has the other texture, so none can join an earlier call.
    // In the last case the fifth box has the texture of the first call, but joining it would put
    // it under the fourth, so it needs a third call.
    long calls;
    std::vector<std::pair<int, int>> probes;
    // The colours at the probes, joined in the order of the probes.
    const char* pixels;
  } CASES[] = {
      {"side by side",
       {{-7.5f, 0, "art/square", "#f00"},
        {-2.5f, 0, "art/sheet", "#0f0"},
        {2.5f, 0, "art/square", "#00f"},
        {7.5f, 0, "art/sheet", "#ff0"}},
       2,
       {{12, 50}, {37, 50}, {62, 50}, {87, 50}},
       "ff0000"
       "00ff00"
       "0000ff"
       "ffff00"},
      {"stacked, the smaller in front",
       {{0, 0, "art/square", "#f00", 16},
        {0, 0, "art/sheet", "#0f0", 12},
        {0, 0, "art/square", "#00f", 8},
        {0, 0, "art/sheet", "#ff0", 2}},
       4,
       {{12, 50}, {22, 50}, {32, 50}, {50, 50}},
       "ff0000"
       "00ff00"
       "0000ff"
       "ffff00"},
      {"the third joins the first, the fourth the second, and the fifth, on the fourth, follows it",
       {{-4, 0, "art/square", "#f00"},
        {4, 0, "art/sheet", "#0f0"},
        {-4, 6, "art/square", "#00f"},
        {-4, 6, "art/sheet", "#ff0", 2},
        {-4, 6, "art/square", "#f0f", 0.5f}},
       3,
       {{30, 50}, {70, 50}, {22, 72}, {34, 80}, {30, 80}},
       "ff0000"
       "00ff00"
       "0000ff"
       "ffff00"
       "ff00ff"},
  };
  for (const auto& [what, boxes, calls, probes, pixels] : CASES) {
    SCOPED_TRACE(what);
    std::string objects;
    for (const Box& box : boxes) {
      // The sorting order is the box's index, found from its address, so the loop must go by
      // reference: a copy would not lie within the vector.
      objects += fmt::format(
          R"({}{{"position": [{}, {}], "components": {{"SpriteRenderer": {{"sprite": "{}", "color": "{}", "size": {}, "sortingOrder": {}}}}}}})",
          objects.empty() ? "" : ",", 20000 + box.x, box.y, box.sprite, box.color, box.size, &box - boxes.data());
    }
    LoadScene(R"([{"name": "Boxes", "children": [)" + objects + "]}]");
    const long before = Use<Graphics>().GetPainter()->Statistics().drawCalls;
    // The first probe stands apart because its frame is the one counted; the later probes draw
    // frames of their own.
    std::string seen = At(probes[0].first, probes[0].second);
    EXPECT_EQ(Use<Graphics>().GetPainter()->Statistics().drawCalls - before, calls);
    for (auto [x, y] : probes | std::views::drop(1)) seen += At(x, y);
    EXPECT_EQ(seen, pixels);
    // The scene stays loaded, so without this the next case would draw these boxes too, and the
    // name would fit two objects.
    Named("Boxes").SetActive(false);
    Named("Boxes").name.clear();
  }
}

TEST_F(DrawingTest, TheMaskHidesWhatIsDrawnLaterBehindTheGroundButNotInTheGap) {
  LoadScene(R"([{"position": [20000, 0], "children": [
    {"name": "Ground", "components": {"PathTerrain": {"material": "art/soil", "color": "#0f0", "sortingOrder": -2,
                                                     "paths": [[[-9, 0], [-1, 0]], [[1, 0], [9, 0]]]}}},
    {"name": "Mask", "position": [0, 0, -0.1], "components": {"TerrainMask": {"terrain": "#Ground", "sortingOrder": -1}}},
    {"extends": "art/box", "components": {"SpriteRenderer": {"color": "#f00", "size": 8}}}]}])");
  // The box covers pixels 30 to 70 and has a higher order than the ground. At (60, 55) it is above
  // the surface and shows; at (60, 45), one unit below it, the mask lets the ground win; at (50,
  // 45) it shows through the gap between x = -1 and 1.
  EXPECT_EQ(At(60, 55) + At(60, 45) + At(50, 45),
            "ff0000"
            "00ff00"
            "ff0000");
  // Without the mask the order alone decides, and the box covers the ground.
  Named("Mask").SetActive(false);
  EXPECT_EQ(At(60, 45), "ff0000");
}

TEST_F(DrawingTest, AKeptScreenIsDrawnAgainOnlyWhereItChangesAndShowsWhatAWholeFrameWould) {
  LoadScene(R"([{"position": [20000, 0], "children": [
    {"name": "Ground", "components": {"PathTerrain": {"material": "art/soil", "color": "#0f0", "sortingOrder": -2,
                                                     "paths": [[[-9, 0], [-1, 0]], [[1, 0], [9, 0]]]}}},
    {"name": "Mask", "position": [0, 0, -0.1], "components": {"TerrainMask": {"terrain": "#Ground", "sortingOrder": -1}}},
    {"extends": "art/box", "position": [-6, 4], "components": {"SpriteRenderer": {"color": "#00f", "size": 4}}},
    {"name": "Mover", "extends": "art/box", "components": {"SpriteRenderer": {"color": "#f00", "size": 4}}}]},
    {"components": {"Canvas": {}}, "children": [
      {"components": {"RectTransform": {"size": 100}, "Image": {"sprite": "art/square", "color": "#fff8"}}}]}])");
  Graphics& graphics = Use<Graphics>();
  const auto calls = [&] { return graphics.GetPainter()->Statistics().drawCalls; };
  // The reference picture: the same scene drawn as a whole frame. The flag is set back afterwards,
  // so that the next screenshot goes by the kept screen again.
  const auto whole = [&] {
    graphics.keepsScreen = false;
    Picture picture = graphics.Screenshot();
    graphics.keepsScreen = true;
    return picture;
  };
  graphics.keepsScreen = true;
  EXPECT_EQ(graphics.Screenshot().pixels, whole().pixels);
  const long before = calls();
  graphics.Screenshot();
  EXPECT_EQ(calls(), before) << "a frame like the last draws nothing";
  // Across the gap in the ground and the mask, under the canvas, and back.
  for (float x : {1.5f, 6.0f, 0.0f}) {
    // At 1.5 the box spans -0.5 to 3.5, so the edge of the ground at 1 cuts through it; at 6 it
    // spans 4 to 8, below the surface of the right-hand piece. The place it left must be redrawn
    // as well as the one it reaches.
    Named("Mover").GetTransform().SetPosition({20000 + x, -2, 0});
    Frames(2);
    EXPECT_EQ(graphics.Screenshot().pixels, whole().pixels) << x;
  }
}

TEST_F(DrawingTest, OnlyTheGroundInViewIsSentAndItReachesTheEdgesOfTheView) {
  // Two thousand flat pieces a unit wide, joined half a unit beyond the view's edges; the view shows twenty units.
  std::string points;
  for (int x = -1000; x < 1000; ++x) points += fmt::format("{}[{}, 0]", points.empty() ? "" : ", ", x + 0.5);
  LoadScene(R"([{"position": [20000, 0], "children": [{"name": "Ground", "components": {"PathTerrain": {
    "material": "art/soil", "color": "#0f0", "paths": [[)" +
            points + "]]}}}]}]");
  // The outermost pixel columns are ground, so the pieces that cross the edges of the view were
  // not dropped with those beyond it.
  EXPECT_EQ(At(0, 45) + At(99, 45) + At(50, 55),
            "00ff00"
            "00ff00"
            "000000");

  Painter& painter = *Use<Graphics>().GetPainter();
  // The painter is driven by hand here, so that the count holds the ground's vertices and nothing
  // else of the scene.
  painter.Begin(Named("Eye").Require<Camera>().DrawnView(), 100, 100);
  const size_t before = painter.Statistics().vertices.size();
  DrawRenderer(Named("Ground").Require<PathTerrain>(), painter);
  // The 21 pieces from -10.5 to 10.5, each three bands of fill deep, of four corners each.
  EXPECT_EQ(painter.Statistics().vertices.size() - before, 21 * 3 * 4);
  painter.Flush();
}

TEST_F(DrawingTest, APictureWithMipmapsIsDrawnHoweverFewHalvingsItHas) {
  // Not opaque, so it has mipmaps; all but the last have fewer halvings than the levels that are drawn.
  for (const auto& [width, height] : {std::pair(1, 1), {2, 2}, {3, 1}, {1, 4}}) {
    // 1x1 cannot be halved, 2x2 and 3x1 halve once, and 1x4 twice, to 1x2 and 1x1.
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    Picture white(width, height);
    white.pixels.assign(white.pixels.size(), 255);
    // The rounds add to the same bundle, so each size needs asset names of its own.
    const std::string name = fmt::format("tiny{}x{}", width, height);
    Use<Assets>().InMemory("art").Add(
        {name, "texture", name + ".png",
         Json::Parse(fmt::format(
             R"({{"width": {}, "height": {}, "repeatX": false, "repeatY": false, "opaque": false}})", width, height))},
        white.ToPng());
    AddAsset("art/" + name + "-sprite", "sprite",
             fmt::format(R"({{"texture": "art/{}", "uv": [0, 1, 1, -1], "size": 200, "pivot": 0.5}})", name));
    LoadScene(fmt::format(
        R"([{{"name": "Tiny", "position": [20000, 0], "components": {{"SpriteRenderer": {{"sprite": "art/{}-sprite", "size": 8}}}}}}])",
        name));
    EXPECT_EQ(At(50, 50), "ffffff");
    Named("Tiny").SetActive(false);
    Named("Tiny").name.clear();
  }
}

TEST_F(DrawingTest, APictureGoesWithoutItsFinestLevelUntilSomethingIsDrawnWhereTheDeviceSamplesIt) {
  // Red and blue texels in turn, whose halvings are all purple.
  constexpr int SIDE = 256;
  Picture checks(SIDE, SIDE);
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      const std::uint8_t red = (x + y) % 2 ? 255 : 0;
      // Any two by two texels hold two red and two blue, so a halving has as much red as blue, and
      // a clearly red pixel can come from the finest level alone.
      std::ranges::copy(std::array<std::uint8_t, 4>{red, 0, static_cast<std::uint8_t>(255 - red), 255},
                        checks.At(x, y));
    }
  }
  Use<Assets>().InMemory("art").Add(
      {"checks", "texture", "checks.png",
       Json::Parse(R"({"width": 256, "height": 256, "repeatX": false, "repeatY": false, "opaque": false})")},
      checks.ToPng());
  AddAsset("art/checks-sprite", "sprite",
           R"({"texture": "art/checks", "uv": [0, 1, 1, -1], "size": 256, "pivot": 0.5})");
  const Asset<Texture> texture = LoadAsset<Texture>("art/checks");
  // Three levels of four bytes a texel: 1 + 1/4 + 1/16 = 21/16 of the finest, here 344064 bytes,
  // of which 262144 are the finest level.
  const size_t whole = size_t{4} * SIDE * SIDE * 21 / 16;
  // Draws the picture at this size and counts the clearly red pixels among the 400 in the middle
  // of the screen.
  const auto shown = [&](float units) {
    LoadScene(fmt::format(
        R"([{{"name": "Checks", "position": [20000, 0], "components": {{"SpriteRenderer": {{"sprite": "art/checks-sprite", "size": {}}}}}}}])",
        units));
    const Picture screen = Use<Graphics>().Screenshot();
    Named("Checks").SetActive(false);
    Named("Checks").name.clear();
    int red = 0;
    for (int y = 40; y < 60; ++y) {
      for (int x = 40; x < 60; ++x) red += screen.At(x, y)[0] > screen.At(x, y)[2] + 40;
    }
    return red;
  };
  // At three texels to a pixel, the device samples only the halvings.
  EXPECT_EQ(shown(16), 0);
  EXPECT_EQ(texture->MemorySize(), whole - size_t{4} * SIDE * SIDE);
  // At four pixels to a texel, it samples the finest level, which comes by the time the picture is taken.
  EXPECT_GT(shown(204.8f), 100);
  EXPECT_EQ(texture->MemorySize(), whole);
  EXPECT_EQ(shown(16), 0);

  // Let go and fetched ahead again, it comes whole.
  texture->LetGoWhenUndrawn();
  // A frame number well past the limit makes the texture overdue at once, without running the
  // frames.
  Texture::LetUndrawnGo(Time().FrameCount() + 2 * Texture::UNDRAWN_FRAMES);
  bool onDevice = false;
  Texture::Uploaded().ForEach([&](const Texture& uploaded) { onDevice |= &uploaded == texture.get(); });
  EXPECT_FALSE(onDevice);
  texture->Prefetch();
  while (Texture::SendFetched(true)) {
  }
  // A fetch brings the finest level too, unlike the first small drawing above, which did without
  // it.
  EXPECT_EQ(texture->MemorySize(), whole);
  EXPECT_EQ(shown(16), 0);
}

TEST_F(DrawingTest, APictureFetchedAheadIsOnTheDeviceBeforeItIsDrawnAndOneThatMayGoLeavesOnceLongUndrawn) {
  Picture dot(2, 2);
  dot.pixels.assign(dot.pixels.size(), 255);
  Use<Assets>().InMemory("art").Add(
      {"dot", "texture", "dot.png",
       Json::Parse(R"({"width": 2, "height": 2, "repeatX": false, "repeatY": false, "opaque": false})")},
      dot.ToPng());
  const Asset<Texture> texture = LoadAsset<Texture>("art/dot");
  const auto onDevice = [&] {
    bool found = false;
    Texture::Uploaded().ForEach([&](const Texture& uploaded) { found |= &uploaded == texture.get(); });
    return found;
  };
  // Made-up frame numbers, starting after the real one. They go on from one call of play to the
  // next, so undrawn frames add up across calls.
  std::uint64_t frame = Time().FrameCount() + 1;
  // Frames in which it is drawn or not, and whether it is on the device after them.
  const auto play = [&](std::uint64_t frames, bool drawn) {
    for (std::uint64_t i = 0; i < frames; ++i) {
      Texture::LetUndrawnGo(frame++);
      // Asking for the handle stands in for drawing: it marks the texture as in use and brings it
      // back to the device if it has gone.
      if (drawn) texture->Handle();
    }
    return onDevice();
  };

  texture->Prefetch();
  // Prefetch alone does not put the texture on the device; that takes SendFetched, called until it
  // returns false.
  EXPECT_FALSE(onDevice());
  while (Texture::SendFetched(true)) {
  }
  EXPECT_TRUE(onDevice());

  texture->LetGoWhenUndrawn();
  EXPECT_TRUE(play(3 * Texture::UNDRAWN_FRAMES, true));
  // The exact limit: one frame short of it the texture is still there, and the next undrawn frame
  // takes it away.
  EXPECT_TRUE(play(Texture::UNDRAWN_FRAMES - 1, false));
  EXPECT_FALSE(play(1, false));
  // Drawn again, it comes back, and goes again once undrawn.
  EXPECT_TRUE(play(1, true));
  EXPECT_FALSE(play(Texture::UNDRAWN_FRAMES, false));
  // Fetched ahead again, it stays.
  texture->Prefetch();
  while (Texture::SendFetched(true)) {
  }
  // Three times the limit undrawn, and it is kept: the new Prefetch overrides the earlier
  // LetGoWhenUndrawn.
  EXPECT_TRUE(play(3 * Texture::UNDRAWN_FRAMES, false));
}

TEST_F(DrawingTest, AScreenLookBlendsInByItsWeightAndCostsNothingAtZero) {
  LoadScene(
      R"([{"name": "Look", "extends": "art/box", "position": [20000, 0], "components": {"ScreenLook": {"filter": "#f00", "weight": 0.2}}}])");
  // White through a red filter loses its green and blue; at a weight of 0.2 they keep 0.8 of 255,
  // which is 204, or cc.
  EXPECT_EQ(At(50, 50), "ffcccc");
  Named("Look").Require<ScreenLook>().weight = 0;
  const long before = Use<Graphics>().GetPainter()->Statistics().drawCalls;
  EXPECT_EQ(At(50, 50), "ffffff");
  // The one call is the white box itself, so a look with no weight adds none.
  EXPECT_EQ(Use<Graphics>().GetPainter()->Statistics().drawCalls - before, 1);
}

}  // namespace
}  // namespace engine::test
