#pragma once

#include <memory>

namespace orb {

// The shared flag that tells references whether an engine object still exists.
struct Lifetime {
    bool alive = true;
};

// A reference to a scene object or component kept across frames: it knows whether its target still exists.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as nullptr
    Ref(T* target, std::shared_ptr<Lifetime> lifetime) : _target(target), _lifetime(std::move(lifetime)) {}
    template <class U>
    Ref(const Ref<U>& other) : _target(other.raw()), _lifetime(other.lifetime()) {}  // NOLINT: upcast

    bool alive() const { return _target != nullptr && _lifetime && _lifetime->alive; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        _target = nullptr;
        _lifetime.reset();
    }
    bool operator==(const Ref& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return get() == other; }

    T* raw() const { return _target; }
    const std::shared_ptr<Lifetime>& lifetime() const { return _lifetime; }

  private:
    T* _target = nullptr;
    std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace orb
