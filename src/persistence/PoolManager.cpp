/*
 * Routes each request to the Pool registered under the template's address, so templates that share
 * a name still get separate pools. Get creates a missing pool through poolOf and Add, while
 * freeing, disposing and reparenting skip a template that has none.
 */
#include "persistence/PoolManager.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

std::map<const Template*, std::unique_ptr<Pool>>& PoolManager::pools() {
    static std::map<const Template*, std::unique_ptr<Pool>> registry;
    return registry;
}

void PoolManager::Add(const Template& obj, int size) {
    auto& registry = pools();
    if (!registry.contains(&obj)) {
        registry.emplace(&obj, std::make_unique<Pool>(obj, size));
    }
}

// The pool doesn't mark the clone as taken: until the caller activates it, a second Get can return
// the same one.
SceneObject* PoolManager::Get(const Template& obj) {
    return poolOf(obj).Get();
}

RectTransform* PoolManager::Get(const Template& obj, RectTransform& parent) {
    SceneObject* clone = Get(obj);
    auto* rect = clone ? clone->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return nullptr;
    }
    // Reparenting comes first: keeping the world placement can change the local scale, which the
    // next line sets to 1.
    clone->SetParent(&parent.sceneObject(), true);
    clone->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    clone->transform().setPosition({0.0f, 0.0f, 0.0f});
    return rect;
}

void PoolManager::FreeAll(const Template& obj) {
    auto& registry = pools();
    if (auto found = registry.find(&obj); found != registry.end()) {
        found->second->FreeAll();
    }
}

void PoolManager::FreeAll() {
    for (auto& [original, pool] : pools()) {
        pool->FreeAll();
    }
}

void PoolManager::Dispose(const Template& obj) {
    auto& registry = pools();
    if (auto found = registry.find(&obj); found != registry.end()) {
        found->second->Dispose();
    }
}

void PoolManager::DisposeAll() {
    auto& registry = pools();
    for (auto& [original, pool] : registry) {
        pool->Dispose();
    }
    // Frees the Pool objects too, so references from poolOf end here; Dispose leaves them valid.
    registry.clear();
}

Pool& PoolManager::poolOf(const Template& obj) {
    Add(obj, 1);
    return *pools().at(&obj);
}

void PoolManager::ParentSetOf(SceneObject& obj, const Template& original) {
    auto& registry = pools();
    if (auto found = registry.find(&original); found != registry.end()) {
        found->second->ReturnParent(obj);
    }
}

}  // namespace orb
