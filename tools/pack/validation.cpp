/*
 * Loads the packed content through an engine of its own and lists what is wrong with it. A
 * ContentError from one entry is recorded and the loop goes on, while one ContentCheck gathers
 * findings across the packages. The broader checks build on that: missions, the check's own
 * findings and threats count only while the list of problems is still empty. At the end the
 * problems are matched to source lines.
 */
#include "app/component_types.h"
#include "engine/assets/assets.h"
#include "engine/assets/package.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/render/path_terrain.h"
#include "engine/scene/content_check.h"
#include "engine/scene/object_loader.h"
#include "engine/scene/object_template.h"
#include "engine/skeleton/skeleton_data.h"
#include "pack/character_check.h"
#include "pack/compiler.h"
#include "pack/mission_check.h"
#include "pack/source_lines.h"
#include "pack/text_check.h"
#include "pack/threat_check.h"

namespace pack {
namespace {

using namespace engine;

// Loading is itself the test for several kinds, as a failure throws. Scenes and templates are also
// handed to the check with their address.
void Validate(const std::string& address, const std::string& kind, ContentCheck& check) {
  if (kind == SCENE_KIND) {
    Scene scene(address);
    LoadSceneObjects(scene);
    check.Inspect(scene, address);
  } else if (kind == ObjectTemplate::KIND) {
    check.Inspect(LoadAsset<ObjectTemplate>(address)->Root().GetScene(), address);
  } else if (kind == SkeletonData::KIND) {
    LoadAsset<SkeletonData>(address);
  } else if (kind == TerrainMaterial::KIND) {
    LoadAsset<TerrainMaterial>(address);
  } else if (kind == AudioClip::KIND) {
    LoadAsset<AudioClip>(address)->Length();
  } else if (!std::set<std::string_view>{FRAGMENT_KIND, "data", "font", "sprite", "text", "texture"}.contains(kind)) {
    // A fragment is checked where it is used, and the others were made or parsed by the compiler.
    throw ContentError(address + ": unknown kind \"" + kind + "\"");
  }
}

}  // namespace

void ValidatePackages(const Options& options, const std::vector<std::string>& names, Problems& problems) {
  Engine engine({.packageDirectory = options.destination});
  InstallModules(engine);
  TarvelonRunner::RegisterGameComponents();

  ContentCheck check;
  SourceLines lines;
  for (const std::string& name : names) {
    const Package& package = Use<Assets>().Open(name);
    if (name == TEXT_PACKAGE) CheckTexts(package, check);
    for (const AssetEntry& entry : package.Entries()) {
      // Stands outside the try, so that the source is known for an entry that then fails to load.
      if (entry.file.ends_with(".json")) {
        lines.Add(name + "/" + std::string(entry.MainName()), name + "/" + entry.file,
                  options.source / name / entry.file);
      }
      try {
        Validate(name + "/" + entry.name, entry.kind, check);
        // Reached only if the skeleton itself loaded without a ContentError.
        if (entry.kind == SkeletonData::KIND) CheckCharacter(name, check);
      } catch (const ContentError& error) {
        problems.push_back(error.what());
      }
    }
  }
  // Waits until the whole loop is over, and is skipped when "characters" is not among the packages
  // being validated.
  if (problems.empty() && std::ranges::count(names, "characters") > 0) CheckMissions(check);
  if (const Json* scenes = engine.Project().Find("scenes")) {
    check.MoveTo(Engine::PROJECT_ADDRESS);
    for (const Json& scene : scenes->Items()) {
      if (!Use<Assets>().Has(scene.AsString(), SCENE_KIND)) check.Fail("scenes", "unknown scene " + scene.Dump());
    }
  }
  // With files left unread, the names that they would have declared are missed too; that would only be noise.
  if (problems.empty()) problems = check.Problems();
  // Tests again, because the line above may just have filled the list.
  if (problems.empty()) CheckThreats(options.source, problems, lines);
  // Has to come last, so that the problems and source lines added by CheckThreats are covered too.
  for (std::string& problem : problems) problem = lines.Locate(problem);
}

}  // namespace pack
