#include "persistence/Pool.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace orb {

Pool::Pool(const Template& original, int initialSize) : m_Original(original) {
    CreateHolder();
    for (int i = 0; i < initialSize; ++i) {
        InstantiateNewObject();
    }
}

void Pool::CreateHolder() {
    // The random suffix tells apart the holders of templates that share a name.
    const std::string name = "Pool_" + m_Original.name() + "_" + std::to_string(Random::Range(0, 10000));
    _parent = Scene::current()->CreateObject(name)->ref();
}

void Pool::InstantiateNewObject() {
    if (!_parent) {
        // The scene that held this pool is gone; start over in the current one.
        _pool.clear();
        CreateHolder();
    }
    SceneObject* clone = Scene::current()->Instantiate(m_Original, _parent.get());
    clone->transform().setPosition({-10000.0f, -10000.0f, -10000.0f});
    clone->setName(m_Original.name());
    clone->SetActive(false);
    _pool.push_back(clone->ref());
    _pointer = static_cast<int>(_pool.size()) - 1;
}

SceneObject* Pool::Get() {
    _pointerIncrement = 0;
    if (!_parent) {
        _pool.clear();
        CreateHolder();
    }
    if (_pool.empty()) {
        InstantiateNewObject();
    }
    // A clone destroyed by someone else counts as busy, so the search never hands it out.
    auto busy = [this] {
        const SceneObject* object = _pool[static_cast<size_t>(_pointer)].get();
        return object == nullptr || object->activeInHierarchy() || object->destroyPending();
    };
    while (busy()) {
        if (++_pointer >= static_cast<int>(_pool.size())) {
            _pointer = 0;
        }
        if (++_pointerIncrement >= static_cast<int>(_pool.size())) {
            InstantiateNewObject();
        }
    }
    return _pool[static_cast<size_t>(_pointer)].get();
}

void Pool::FreeAll() {
    for (const auto& clone : _pool) {
        if (clone) {
            clone->SetActive(false);
        }
    }
}

void Pool::Dispose() {
    for (const auto& clone : _pool) {
        if (clone) {
            clone->scene().Destroy(clone.get());
        }
    }
    _pool.clear();
    _pointer = 0;
}

void Pool::ReturnParent(SceneObject& node) {
    if (_parent) {
        node.SetParent(_parent.get(), true);
    }
}

}  // namespace orb
