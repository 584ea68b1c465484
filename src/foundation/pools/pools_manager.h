#pragma once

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
  struct Entry {
    void Describe(engine::Fields& fields);

    std::string package;
    std::string name;
    int quantity = 1;
    bool createdAtStart = true;
  };
  struct Pool {
    Entry entry;
    /// Set while the pool exists.
    engine::Asset<engine::ObjectTemplate> originalCopy;
    std::vector<engine::Ref<engine::SceneObject>> freeObjects;
    std::vector<PoolLoan> activeObjects;
  };

  void RegisterEntries();
  Pool* FindCreated(int hash);
  void Shelve(Pool& pool, engine::SceneObject& copy);

  std::vector<Entry> entries;
  /// In the order of registration.
  std::vector<int> hashesList;
  std::map<int, Pool> pools;
  std::uint64_t loansMade = 0;
  engine::Ref<AssetBundleLoader> assetBundleLoader;
};

}  // namespace TarvelonRunner
