/*
 * Each folder of sources becomes one package, and a Job carries its files, problems and models
 * through the phases. FindJobs groups the files, CompileInParallel builds the jobs without
 * portraits, and CompilePortraits then builds the others through an engine that reads the
 * destination folder. The first phase must therefore be complete, and the second runs only if it
 * left no problem. A stamp in each package tells Compile whether it can be skipped. The manifest
 * and the removal of stale packages come last and use the names of all jobs, failed ones too.
 */
#include "pack/compiler.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "engine/engine.h"
#include "pack/atlas.h"
#include "pack/portraits.h"
#include "platform/files.h"

namespace pack {
namespace {

namespace fs = std::filesystem;
using engine::ContentError;
using engine::Json;

// Raise it when the same sources should give other packages.
constexpr const char* FORMAT_VERSION = "1";
constexpr const char* MANIFEST_PACKAGE = "Android";
/// The server's data, and what sounds are rendered from.
constexpr const char* SERVER_FOLDER = "title";
const std::set<std::string> UNPACKED_ENDINGS = {".abc", ".recipe", ".md"};

struct Job {
  std::string name;
  /// From the name in the package to the file.
  std::map<std::string, fs::path> sources;
  Problems problems;
  /// For a package of portraits: the packages that they may be drawn from.
  std::vector<std::string> models;
};

// "mice.portraits.json" has the stem "mice.portraits", whose own extension is ".portraits".
// AddFile asks this before it looks for ".json", or the recipe would be packed as a plain
// document.
bool IsPortraits(const fs::path& file) {
  return file.stem().extension() == std::string(".") + PORTRAITS_KIND;
}

bool HasPortraits(const Job& job) {
  return std::ranges::any_of(job.sources, [](const auto& source) { return IsPortraits(source.first); });
}

std::vector<Job> FindJobs(const Options& options) {
  std::map<std::string, Job> jobs;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(options.source)) {
    const std::string folder = file.path().parent_path().lexically_relative(options.source).generic_string();
    const std::string name = file.path().filename();
    if (!file.is_regular_file() || folder == SERVER_FOLDER || name.starts_with('.') ||
        UNPACKED_ENDINGS.contains(file.path().extension())) {
      continue;
    }
    if (folder == ".") throw ContentError(name + ": content belongs in a folder, which becomes its package");
    jobs[folder].sources[name] = file;
  }
  // insert keeps an entry that is there already, so a "bold.otf" in the content's own fonts folder
  // wins over this one. The outside files below are assigned instead, and replace a source of the
  // same name.
  jobs["fonts"].sources.insert({{"bold.otf", options.fontFolder / "LeagueSpartan-Bold.otf"},
                                {"extra-bold.otf", options.fontFolder / "LeagueSpartan-ExtraBold.otf"},
                                {"black.otf", options.fontFolder / "LeagueSpartan-Black.otf"},
                                {"licence.txt", options.fontLicence}});
  for (const auto& [name, path] : options.outsideFiles) {
    const fs::path inPackage(name);
    if (!inPackage.has_parent_path()) throw ContentError(name + ": an outside file needs a folder, as folder/name");
    jobs[inPackage.parent_path().generic_string()].sources[inPackage.filename()] = path;
  }

  std::vector<Job> list;
  for (auto& [name, job] : jobs) list.emplace_back(std::move(job)).name = name;
  return list;
}

// Drawings are only gathered in `sprites`, since AddSprites takes those of the whole package at
// once; the other kinds go straight to the writer.
void AddFile(const Job& job, const fs::path& file, std::string bytes, std::vector<NamedDrawing>& sprites,
             PackageWriter& writer) {
  static const std::map<std::string, std::string> KINDS = {
      {".ogg", "sound"}, {".otf", "font"}, {".ttf", "font"}, {".txt", "text"}};
  const std::string stem = file.stem();
  if (file.extension() == ".svg") {
    for (Drawing& drawing : Rasterise(bytes))
      sprites.push_back({drawing.id.empty() ? stem : stem + "#" + drawing.id, drawing});
  } else if (IsPortraits(file)) {
    for (Drawing& drawing : DrawPortraits(Json::Parse(bytes), job.models)) {
      sprites.push_back({file.stem().stem().string() + "#" + drawing.id, drawing});
    }
  } else if (file.extension() == ".json") {
    // "name.kind.json" is of that kind; plain "name.json" is a text that the game parses itself.
    const std::string kind = file.stem().has_extension() ? file.stem().extension().string().substr(1) : "text";
    // "yard.scene.json" is added as "yard" of kind "scene": the first stem drops ".json", and
    // substr(1) the dot of ".scene".
    writer.Add({file.stem().stem(), kind, file}, Json::Parse(bytes).Dump());
  } else if (KINDS.contains(file.extension())) {
    writer.Add({stem, KINDS.at(file.extension()), file}, std::move(bytes));
  } else {
    // A new ending has to be added to KINDS or UNPACKED_ENDINGS, or its package fails.
    throw ContentError("unknown kind of file");
  }
}

fs::path PackageFile(const Options& options, const std::string& name) {
  return options.destination / (name + engine::Package::FILE_ENDING);
}

void Compile(Job& job, const Options& options) {
  std::map<std::string, std::string> contents;
  size_t hash = 0;
  for (const auto& [name, path] : job.sources) {
    const std::optional<std::string> bytes = platform::ReadFile(path);
    if (!bytes) throw ContentError("cannot read " + path.string());
    // Each round hashes the previous result together with the name and bytes, so a renamed file
    // changes the stamp as an edited one does. The map keeps the order of names the same between
    // runs.
    hash = std::hash<std::string>()(std::to_string(hash) + name + (contents[name] = *bytes));
  }
  for (const std::string& model : job.models) {
    // The stamps of the models stand for their sources, so a changed rig redraws the portraits.
    // They are read from the written files, which must be up to date by now.
    hash = std::hash<std::string>()(std::to_string(hash) + PackageWriter::StampOf(PackageFile(options, model)));
  }
  const std::string stamp = FORMAT_VERSION + (" " + std::to_string(hash));
  if (PackageWriter::StampOf(PackageFile(options, job.name)) == stamp) return;

  PackageWriter writer;
  std::vector<NamedDrawing> sprites;
  for (auto& [name, bytes] : contents) {
    // A ContentError is caught for each file, so one run can report several bad files of a
    // package; other exceptions end the job.
    try {
      AddFile(job, name, std::move(bytes), sprites, writer);
    } catch (const ContentError& error) {
      job.problems.push_back(job.name + "/" + name + ": " + error.what());
    }
  }
  // Nothing is written after a problem, so an older package keeps its old stamp, and the next run
  // tries again.
  if (!job.problems.empty()) return;
  AddSprites(job.name, std::move(sprites), writer);
  writer.Write(PackageFile(options, job.name), stamp);
}

void CompileInParallel(std::vector<Job>& jobs, const Options& options) {
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    // next++ hands each index to one thread, so a job and its problems need no lock.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        if (!HasPortraits(jobs[i])) Compile(jobs[i], options);
      } catch (const std::exception& error) {
        // An exception that left a thread would end the program.
        jobs[i].problems.push_back(jobs[i].name + ": " + error.what());
      }
    }
  };
  // A jthread joins when it is destroyed, so the function returns only when all jobs are done, and
  // `next` and `work` outlive the threads.
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) threads.emplace_back(work);
}

void CompilePortraits(std::vector<Job>& jobs, const Options& options) {
  const engine::Engine engine({.packageDirectory = options.destination, .project = Json::Object()});
  for (Job& job : jobs) {
    if (!HasPortraits(job)) continue;
    // The rig is not among a recipe's own folders, but shares the top one with it.
    std::vector<std::string> folders{job.name.substr(0, job.name.find('/'))};
    for (const auto& [name, path] : job.sources) {
      if (!IsPortraits(name)) continue;
      engine::Within(job.name + "/" + name, [&, &file = path] {
        std::ranges::move(SourceFolders(Json::Parse(platform::ReadFile(file).value_or(""))),
                          std::back_inserter(folders));
      });
    }
    for (const Job& other : jobs) {
      const auto holds = [&](const std::string& folder) { return other.name.starts_with(folder); };
      // Jobs with portraits are never models, so no job of this loop depends on the stamp of
      // another.
      if (std::ranges::any_of(folders, holds) && !HasPortraits(other)) job.models.push_back(other.name);
    }
    Compile(job, options);
  }
}

void WriteManifest(const Options& options, const std::vector<std::string>& names) {
  PackageWriter manifest;
  manifest.Add(
      {"AssetBundleManifest", "data", "", Json::Object({{"packages", Json::Array({names.begin(), names.end()})}})});
  manifest.Write(PackageFile(options, MANIFEST_PACKAGE), FORMAT_VERSION);
}

void RemoveStale(const Options& options, const std::vector<std::string>& names) {
  std::set<fs::path> stale;
  for (const fs::path& file : fs::recursive_directory_iterator(options.destination)) {
    if (file.extension() == engine::Package::FILE_ENDING) stale.insert(file);
  }
  stale.erase(PackageFile(options, MANIFEST_PACKAGE));
  for (const std::string& name : names) stale.erase(PackageFile(options, name));
  for (const fs::path& file : stale) fs::remove(file);
}

}  // namespace

std::vector<std::string> CompilePackages(const Options& options, Problems& problems) {
  std::vector<Job> jobs = FindJobs(options);
  CompileInParallel(jobs, options);
  if (std::ranges::all_of(jobs, [](const Job& job) { return job.problems.empty(); })) CompilePortraits(jobs, options);
  std::vector<std::string> names;
  for (const Job& job : jobs) {
    names.push_back(job.name);
    problems.insert(problems.end(), job.problems.begin(), job.problems.end());
  }
  WriteManifest(options, names);
  RemoveStale(options, names);
  return names;
}

}  // namespace pack
