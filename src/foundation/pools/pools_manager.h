#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {
class ObjectTemplate;
}

namespace TarvelonRunner {

class AssetBundleLoader;

/// One time that a pooled copy was handed out. It tells that use of the copy from any later one.
struct PoolLoan {
  engine::Ref<engine::SceneObject> copy;
  std::uint64_t number = 0;

  bool operator==(const PoolLoan&) const = default;
};

/// Pools of reusable copies of templates, each keyed by the hash of its template's name. The copies live in the
/// manager scene, so they outlast the scene that borrowed them.
class PoolsManager : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Validate(engine::ContentCheck& check) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Does nothing when the pool exists. Throws for a key that is not registered.
  void CreatePool(int hash);
  bool IsPoolCreated(int hash) const;
  /// An active copy at the origin, without a parent: the one returned longest ago, or a new one. Null when the pool
  /// does not exist.
  engine::SceneObject* GetInstance(int hash);
  /// False for an object that is not handed out, or that was renamed.
  bool FreeInstance(engine::SceneObject& instance);
  /// For an owner that keeps a copy which others may free. Empty for an object that is not handed out.
  PoolLoan LoanOf(const engine::SceneObject& instance);
  /// Frees the copy, unless it has been returned since, whoever has it now.
  bool FreeLoan(const PoolLoan& loan);
  void FreePool(int hash);
  void FreeAll();
  /// Destroys the pool's copies; it can be created again.
  void RemovePool(int hash);
  /// Back to the pools that exist from the start, with every copy free.
  void ResetToInitialState();

 private:
  /// One row of the editor's list of pools.
  struct Entry {
    void Describe(engine::Fields& fields);

    std::string package;
    std::string name;
    int quantity = 1;
    bool createdAtStart = true;
  };

  void RegisterEntries();
  void Shelve(int hash, engine::SceneObject& copy);

  // The columns of the editor's list, for entry i.
  bool objectsCreatedAtStart(std::size_t i) const { return entries[i].createdAtStart; }
  /// The package of the template.
  const std::string& objectsPaths(std::size_t i) const { return entries[i].package; }
  /// The template's asset name, which is also the name of the pool and of its copies.
  const std::string& objectsNames(std::size_t i) const { return entries[i].name; }
  /// The copies made when the pool is created.
  int objectsQuantities(std::size_t i) const { return entries[i].quantity; }

  std::vector<Entry> entries;
  /// In the order of registration.
  std::vector<int> hashesList;
  std::map<int, bool> createdDictionary;
  std::map<int, std::string> pathsDictionary;
  std::map<int, std::string> namesDictionary;
  std::map<int, int> quantitiesDictionary;
  /// A key here means that its pool exists.
  std::map<int, engine::Asset<engine::ObjectTemplate>> originalCopies;
  /// Inactive copies, the one returned longest ago first.
  std::map<int, std::vector<engine::Ref<engine::SceneObject>>> freeObjects;
  std::map<int, std::vector<PoolLoan>> activeObjects;
  std::uint64_t loansMade = 0;
  engine::Ref<AssetBundleLoader> assetBundleLoader;
};

}  // namespace TarvelonRunner
