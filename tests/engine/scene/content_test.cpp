/*
 * Loads objects from JSON and checks how templates are extended and copied, how mistakes are
 * reported, when assets are unloaded and what a change of parent does to a pose. Lamp is a
 * component with a field of each kind under test, and the fixture registers it and stores a
 * template, props/post, that the tests build on. Scenes and templates go through the same fields
 * that Lamp describes, so the names there and in the JSON have to match.
 */
#include "engine/scene/bound_event.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"
#include "support/engine_test.h"

namespace engine::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class Lamp : public Component {
 public:
  enum class Mode { Steady, Blinking };
  // One word for each enumerator, in the same order, with spaces between; content picks a mode by
  // its word.
  friend constexpr std::string_view EnumNames(Mode) { return "steady blinking"; }

  // These names are what content writes. The operation is what lets a bound event call "Dim(5)" on
  // a lamp.
  void Describe(Fields& fields) override {
    fields.Add("watts", watts);
    fields.Add("color", color);
    fields.Add("mode", mode);
    fields.Add("pool", pool);
    fields.Add("wiredTo", wiredTo);
    fields.Add("onSwitch", onSwitch);
    fields.Operation("Dim", this, &Lamp::Dim);
  }
  void Validate(ContentCheck& check) override {
    // A lamp without a pool offers its object's name as one; a lamp with a pool demands that this
    // name is offered somewhere.
    pool.empty() ? check.Declare("pool", Object().name) : check.Require("pool", "pool", pool);
  }
  void Dim(int by) { watts -= by; }

  int watts = 40;
  Color color;
  Mode mode = Mode::Steady;
  std::string pool;
  std::vector<Ref<Transform>> wiredTo;
  BoundEvent onSwitch;
};

class ContentTest : public EngineTest {
 protected:
  ContentTest() : EngineTest(R"({"layers": ["Floor"]})") {
    // Has to be known before a template that uses it is loaded.
    Register<Lamp>();
    AddAsset("props/post", "object", R"json({
      "layer": "Floor", "position": [1, 2],
      "components": {"Lamp": {"watts": 60, "color": "#ff000080", "wiredTo": ["#Bulb"],
                              "onSwitch": ["Arm/Bulb.Dim(5)", "Arm.SetActive(false)"]}},
      "children": [{"name": "Arm", "children": [{"name": "Bulb", "components": {"Lamp": {}}}]}]})json");
  }
};

TEST_F(ContentTest, ATemplateIsExtendedByOverridingFieldsAndChildren) {
  // Null takes back the template's 60 watts and leaves the default of 40. A child whose name is
  // known is merged and a new one is added: Arm is turned and Sign joins it, which makes two
  // children.
  LoadScene(R"([{"name": "Street", "children": [
    {"name": "First", "extends": "props/post"},
    {"name": "Second", "extends": "props/post", "components": {"Lamp": {"mode": "blinking", "watts": null}},
     "children": [{"name": "Arm", "rotation": 90}, {"name": "Sign"}]}]}])");
  const Lamp& second = Named("Second").Require<Lamp>();
  EXPECT_EQ(second.mode, Lamp::Mode::Blinking);
  EXPECT_EQ(second.watts, 40);
  EXPECT_EQ(second.color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(second.Object().GetLayer(), LayerNamed("Floor"));
  EXPECT_EQ(second.Object().ChildCount(), 2);
  // Both posts have a Bulb, and the reference must find the one under its own post. That Bulb's 90
  // degrees come from Arm.
  EXPECT_EQ(second.wiredTo.at(0)->Object().Path(), "Street/Second/Arm/Bulb");
  EXPECT_EQ(second.wiredTo.at(0)->Rotation(), 90);
}

TEST_F(ContentTest, ACopyPointsIntoItselfAndSharesWhatLiesOutside) {
  SceneObject& original = Instantiate(*LoadAsset<ObjectTemplate>("props/post"));
  Transform& mains = SceneObject::Create("Mains").GetTransform();
  // A target outside the original, next to the one inside it that came from the template.
  original.Require<Lamp>().wiredTo.push_back(&mains);

  SceneObject& copy = Instantiate(original);
  EXPECT_EQ(copy.name, "post");
  EXPECT_THAT(copy.Require<Lamp>().wiredTo, ElementsAre(&copy.Find("Arm/Bulb")->GetTransform(), &mains));
  // Runs Dim(5) on the copy's own bulb, 40 - 5 = 35, and then switches off Arm, which makes the
  // bulb beneath it inactive too.
  copy.Require<Lamp>().onSwitch.Raise();
  EXPECT_EQ(copy.Find("Arm/Bulb")->Require<Lamp>().watts, 35);
  EXPECT_FALSE(copy.Find("Arm/Bulb")->IsActive());
  EXPECT_EQ(original.Find("Arm/Bulb")->Require<Lamp>().watts, 40);
}

TEST_F(ContentTest, MalformedContentIsReportedWithFileAndField) {
  // Content, and a part of the message it must cause. A case's index goes into its address, and
  // the last case extends its own, props/bad11, so a case added before it calls for a new number
  // there.
  const std::pair<const char*, const char*> CASES[] = {
      {R"({"components": {"Lump": {}}})", "unknown component \"Lump\""},
      {R"({"components": {"Lamp": {"volts": 1}}})", "(Lamp): unknown field \"volts\""},
      {R"({"components": {"Lamp": {"watts": 1.5}}})", "watts: expected a whole number"},
      {R"({"components": {"Lamp": {"mode": "off"}}})", "mode: \"off\" is not one of: steady blinking"},
      {R"({"components": {"Lamp": {"color": "#12345"}}})", "color: \"#12345\" is no colour"},
      {R"({"components": {"Lamp": {"wiredTo": ["#Nobody"]}}})", "wiredTo: item 1: unknown object"},
      {R"({"components": {"Lamp": {"wiredTo": ["#A"]}}, "children": [{"name": "A"}, {"name": "A"}]})", "is both"},
      {R"({"components": {"Lamp": {"onSwitch": ".Explode"}}})", "onSwitch: \".\" has no operation \"Explode\""},
      {R"({"components": {"Lamp": {"onSwitch": ".Dim"}}})", "onSwitch: Dim: expected a number"},
      {R"({"layer": "Ceiling"})", "layer: unknown layer \"Ceiling\""},
      {R"({"children": [{"extends": "props/nothing"}]})", "unknown object \"props/nothing\""},
      {R"({"extends": "props/bad11"})", "extends itself"},
  };
  int number = 0;
  for (const auto& [json, message] : CASES) {
    const std::string address = "props/bad" + std::to_string(number++);
    AddAsset(address, "object", json);
    EXPECT_THAT([&] { LoadAsset<ObjectTemplate>(address); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr(address), HasSubstr(message))));
  }
  EXPECT_THAT([] { Json::Parse("{\n  \"a\": }"); }, ThrowsMessage<ContentError>(HasSubstr("line 2")));
  // Nesting this deep must end in an error and not exhaust the stack.
  EXPECT_THROW(Json::Parse(std::string(100000, '[')), ContentError);
}

TEST_F(ContentTest, NamesAreMatchedAcrossFilesInAnyOrder) {
  ContentCheck check;
  // File "a" asks for Coin before "b" declares it through an object of that name, so a missing
  // name may not be reported until Problems() is called. What remains then is the misspelt Cion.
  check.Inspect(LoadScene(R"([{"name": "A", "components": {"Lamp": {"pool": "Coin"}, "Lamp#2": {"pool": "Cion"}}}])"),
                "a");
  check.Inspect(LoadScene(R"([{"name": "Coin", "components": {"Lamp": {}}}])"), "b");
  EXPECT_THAT(check.Problems(), ElementsAre("a: A (Lamp): pool: unknown pool \"Cion\""));
}

TEST_F(ContentTest, OnlyAssetsThatNothingHoldsAreUnloaded) {
  Asset<ObjectTemplate> held = LoadAsset<ObjectTemplate>("props/post");
  // Watches the template's root without keeping the asset loaded, and turns false once the
  // template is gone.
  const Ref<SceneObject> root = &held->Root();
  Use<Assets>().UnloadUnused();
  EXPECT_EQ(LoadAsset<ObjectTemplate>("props/post"), held);
  held.reset();
  Use<Assets>().UnloadUnused();
  EXPECT_FALSE(root);
}

TEST_F(ContentTest, ReparentingKeepsTheWorldPose) {
  LoadScene(R"([{"name": "Crane", "position": [10, 0, 2], "rotation": 90, "scale": 2},
                {"name": "Load", "position": [10, 4, 5], "rotation": 30}])");
  Transform& load = Named("Load").GetTransform();
  load.Object().SetParent(&Named("Crane"));
  // The offset (0, 4) turned back by 90 degrees is (4, 0), and divided by the scale it is (2, 0).
  // Depth is not scaled: 5 - 2 = 3.
  EXPECT_LT((load.LocalPosition() - Vec3(2, 0, 3)).Length(), 1e-5);
  EXPECT_EQ(load.LocalRotation(), -60);
  EXPECT_EQ(load.LocalScale(), (Vec2{0.5f, 0.5f}));
  Named("Crane").GetTransform().SetRotation(0);
  // With the crane unturned, the local 2 at scale 2 lies along x: 10 + 4 = 14.
  EXPECT_LT((load.Position() - Vec3(14, 0, 5)).Length(), 1e-5);
  // Load already hangs under Crane, so this would close a circle.
  EXPECT_THROW(Named("Crane").SetParent(&load.Object()), std::logic_error);
}

}  // namespace
}  // namespace engine::test
