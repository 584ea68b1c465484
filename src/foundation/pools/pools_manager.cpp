/*
 * Lends out reusable copies of templates. Once the bundles are loaded, `RegisterEntries` turns the
 * rows into dictionaries keyed by name hash, and `CreatePool` fills a pool from them. A copy then
 * moves between two lists: `GetInstance` puts it in `activeObjects`, and `FreeInstance` or
 * `FreePool` brings it back to `freeObjects` through `Shelve`. The pool of an object is found
 * again from its name, so a lent copy must keep that name. Registration outlasts `RemovePool`,
 * which is why a removed pool can be created anew.
 */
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
    // The key comes from the name alone, so equal names in two packages clash too: `a/Coin` and
    // `b/Coin` share one key.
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
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (objectsPaths(i).empty() || objectsNames(i).empty()) continue;
    const int key = engine::Hash(objectsNames(i));
    if (!namesDictionary.try_emplace(key, objectsNames(i)).second) {
      throw engine::ContentError(fmt::format("the pool \"{}\" is listed twice", objectsNames(i)));
    }
    hashesList.push_back(key);
    createdDictionary[key] = objectsCreatedAtStart(i);
    pathsDictionary[key] = objectsPaths(i);
    quantitiesDictionary[key] = objectsQuantities(i);
    if (objectsCreatedAtStart(i)) CreatePool(key);
  }
}

void PoolsManager::CreatePool(int hash) {
  if (!namesDictionary.contains(hash)) {
    throw engine::ContentError(fmt::format("no pool is registered under the key {}", hash));
  }
  if (IsPoolCreated(hash)) return;
  const std::string& path = pathsDictionary.at(hash);
  const std::string& name = namesDictionary.at(hash);
  const auto original = AssetPackageStore::LoadAsset<ObjectTemplate>(path, name);
  if (!original) throw engine::ContentError(fmt::format("unknown template \"{}/{}\"", path, name));
  // From here on `IsPoolCreated` is true. The key is set only once the template is found, so a
  // failed load leaves no pool behind.
  originalCopies[hash] = original;
  const int quantity = quantitiesDictionary.at(hash);
  activeObjects[hash].reserve(quantity);
  for (int i = 0; i < quantity; ++i) Shelve(hash, Instantiate(*original, &Object()));
}

bool PoolsManager::IsPoolCreated(int hash) const {
  return originalCopies.contains(hash);
}

SceneObject* PoolsManager::GetInstance(int hash) {
  if (!IsPoolCreated(hash)) return nullptr;

  auto& free = freeObjects[hash];
  SceneObject* copy = nullptr;
  // A reference comes back empty when its copy has been destroyed meanwhile; such entries are
  // dropped until a live copy turns up.
  while (!copy && !free.empty()) {
    copy = free.front().Get();
    free.erase(free.begin());
  }
  if (!copy) copy = &Instantiate(*originalCopies[hash], &Object());

  copy->SetParent(nullptr, engine::Keep::LocalPose);
  copy->GetTransform().SetLocalPosition(engine::Vec3{});
  copy->GetTransform().SetLocalRotation(0);
  activeObjects[hash].push_back({copy, ++loansMade});
  // Comes last, so code that runs on activation finds the pose reset and the loan on record, and
  // can already free the copy.
  copy->SetActive(true);
  return copy;
}

bool PoolsManager::FreeInstance(SceneObject& instance) {
  const int key = engine::Hash(instance.name);
  // For an object that is not lent, `LoanOf` gives number 0. Loans count from 1, so nothing
  // matches, and a second return of the same copy is refused.
  if (!IsPoolCreated(key) || std::erase(activeObjects[key], LoanOf(instance)) == 0) return false;
  Shelve(key, instance);
  return true;
}

PoolLoan PoolsManager::LoanOf(const SceneObject& instance) {
  const int key = engine::Hash(instance.name);
  if (!IsPoolCreated(key)) return {};
  const auto& active = activeObjects[key];
  const auto loan = std::ranges::find_if(active, [&](const PoolLoan& made) { return made.copy == &instance; });
  return loan == active.end() ? PoolLoan{} : *loan;
}

bool PoolsManager::FreeLoan(const PoolLoan& loan) {
  // If a copy was lent as loan 5, returned, and lent again as loan 6, freeing loan 5 finds 6 on
  // record and returns false, so the new borrower keeps it.
  return loan.copy && LoanOf(*loan.copy) == loan && FreeInstance(*loan.copy);
}

void PoolsManager::Shelve(int hash, SceneObject& copy) {
  freeObjects[hash].push_back(&copy);
  copy.SetActive(false);
  copy.SetParent(&Object(), engine::Keep::LocalPose);
}

void PoolsManager::FreePool(int hash) {
  if (!IsPoolCreated(hash)) return;
  auto& active = activeObjects[hash];
  // Not a loop over the list: a copy that goes may hand others back itself.
  while (!active.empty()) {
    SceneObject* copy = active.back().copy.Get();
    active.pop_back();
    if (copy) Shelve(hash, *copy);
  }
}

void PoolsManager::FreeAll() {
  for (int key : hashesList) FreePool(key);
}

void PoolsManager::RemovePool(int hash) {
  if (!IsPoolCreated(hash)) return;
  // Lent copies are shelved first, so that the loop over `freeObjects` destroys them as well.
  FreePool(hash);
  activeObjects.erase(hash);
  for (const auto& copy : freeObjects[hash]) {
    if (copy) copy->Destroy();
  }
  freeObjects.erase(hash);
  originalCopies.erase(hash);
}

void PoolsManager::ResetToInitialState() {
  // Existing pools pass through `CreatePool` untouched; their lent copies come back in `FreeAll`.
  for (int key : hashesList) createdDictionary.at(key) ? CreatePool(key) : RemovePool(key);
  FreeAll();
}

}  // namespace TarvelonRunner
