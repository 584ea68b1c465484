#include "foundation/pools/pools_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "engine/core/hash.h"
#include "engine/scene/content_check.h"
#include "engine/scene/fields.h"
#include "engine/scene/object_template.h"
#include "foundation/packages/asset_bundle_loader.h"
#include "foundation/packages/asset_package_store.h"

namespace TarvelonRunner {

using engine::ObjectTemplate;
using engine::SceneObject;

void PoolsManager::Entry::Describe(engine::Fields& fields) {
  fields.Add("package", package);
  fields.Add("name", name);
  fields.Add("quantity", quantity);
  fields.Add("createdAtStart", createdAtStart);
}

void PoolsManager::Describe(engine::Fields& fields) {
  fields.Add("entries", entries);
}

void PoolsManager::Validate(engine::ContentCheck& check) {
  std::set<int> keys;
  for (const Entry& entry : entries) {
    const std::string address = entry.package + "/" + entry.name;
    check.Declare("pool", entry.name);
    if (!keys.insert(engine::Hash(entry.name)).second) check.Fail("entries", address + " is listed twice");
    if (!engine::Use<engine::Assets>().Has(address, ObjectTemplate::KIND)) {
      check.Fail("entries", "unknown template " + address);
    }
  }
}

void PoolsManager::OnCreate() {
  assetBundleLoader = &Object().Require<AssetBundleLoader>();
  if (assetBundleLoader->BundlesLoaded()) RegisterEntries();
}

void PoolsManager::OnEnable() {
  assetBundleLoader->bundlesLoadedListeners.Add(this, &PoolsManager::RegisterEntries);
}

void PoolsManager::OnDisable() {
  assetBundleLoader->bundlesLoadedListeners.Remove(this, &PoolsManager::RegisterEntries);
}

void PoolsManager::RegisterEntries() {
  for (const Entry& entry : entries) {
    if (entry.package.empty() || entry.name.empty()) continue;
    const int key = engine::Hash(entry.name);
    if (!pools.try_emplace(key, Pool{entry}).second) {
      throw engine::ContentError(fmt::format("the pool \"{}\" is listed twice", entry.name));
    }
    hashesList.push_back(key);
    if (entry.createdAtStart) CreatePool(key);
  }
}

void PoolsManager::CreatePool(int hash) {
  if (!pools.contains(hash)) throw engine::ContentError(fmt::format("no pool is registered under the key {}", hash));
  Pool& pool = pools[hash];
  if (pool.originalCopy) return;
  const auto original = AssetPackageStore::LoadAsset<ObjectTemplate>(pool.entry.package, pool.entry.name);
  if (!original) {
    throw engine::ContentError(fmt::format("unknown template \"{}/{}\"", pool.entry.package, pool.entry.name));
  }
  pool.originalCopy = original;
  pool.activeObjects.reserve(pool.entry.quantity);
  for (int i = 0; i < pool.entry.quantity; ++i) Shelve(pool, Instantiate(*original, &Object()));
}

bool PoolsManager::IsPoolCreated(int hash) const {
  return pools.contains(hash) && pools.at(hash).originalCopy;
}

PoolsManager::Pool* PoolsManager::FindCreated(int hash) {
  return IsPoolCreated(hash) ? &pools[hash] : nullptr;
}

SceneObject* PoolsManager::GetInstance(int hash) {
  Pool* pool = FindCreated(hash);
  if (!pool) return nullptr;

  SceneObject* copy = nullptr;
  while (!copy && !pool->freeObjects.empty()) {
    copy = pool->freeObjects.front().Get();
    pool->freeObjects.erase(pool->freeObjects.begin());
  }
  if (!copy) copy = &Instantiate(*pool->originalCopy, &Object());

  copy->SetParent(nullptr, engine::Keep::LocalPose);
  copy->GetTransform().SetLocalPosition(engine::Vec3{});
  copy->GetTransform().SetLocalRotation(0);
  pool->activeObjects.push_back({copy, ++loansMade});
  copy->SetActive(true);
  return copy;
}

bool PoolsManager::FreeInstance(SceneObject& instance) {
  Pool* pool = FindCreated(engine::Hash(instance.name));
  if (!pool || std::erase(pool->activeObjects, LoanOf(instance)) == 0) return false;
  Shelve(*pool, instance);
  return true;
}

PoolLoan PoolsManager::LoanOf(const SceneObject& instance) {
  const Pool* pool = FindCreated(engine::Hash(instance.name));
  if (!pool) return {};
  const auto loan =
      std::ranges::find_if(pool->activeObjects, [&](const PoolLoan& made) { return made.copy == &instance; });
  return loan == pool->activeObjects.end() ? PoolLoan{} : *loan;
}

bool PoolsManager::FreeLoan(const PoolLoan& loan) {
  return loan.copy && LoanOf(*loan.copy) == loan && FreeInstance(*loan.copy);
}

void PoolsManager::Shelve(Pool& pool, SceneObject& copy) {
  pool.freeObjects.push_back(&copy);
  copy.SetActive(false);
  copy.SetParent(&Object(), engine::Keep::LocalPose);
}

void PoolsManager::FreePool(int hash) {
  Pool* pool = FindCreated(hash);
  // Not a loop over the list: a copy that goes may hand others back itself.
  while (pool && !pool->activeObjects.empty()) {
    SceneObject* copy = pool->activeObjects.back().copy.Get();
    pool->activeObjects.pop_back();
    if (copy) Shelve(*pool, *copy);
  }
}

void PoolsManager::FreeAll() {
  for (int key : hashesList) FreePool(key);
}

void PoolsManager::RemovePool(int hash) {
  Pool* pool = FindCreated(hash);
  if (!pool) return;
  FreePool(hash);
  for (const auto& copy : pool->freeObjects) {
    if (copy) copy->Destroy();
  }
  pool->freeObjects.clear();
  pool->originalCopy.reset();
}

void PoolsManager::ResetToInitialState() {
  for (int key : hashesList) pools[key].entry.createdAtStart ? CreatePool(key) : RemovePool(key);
  FreeAll();
}

}  // namespace TarvelonRunner
