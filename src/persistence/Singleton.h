#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/TypeName.h"

namespace orb {

// Gives a plain class T one process-wide instance, made with T's no-argument constructor on first access.
// Use as: class Thing : public Singleton<Thing>.
template <class T>
class Singleton {
  public:
    virtual ~Singleton() = default;

    static T& instance() {
        if (!_instance) {
            Initialize();
        }
        return *_instance;
    }
    static bool exists() { return static_cast<bool>(_instance); }

    // Drops the held instance (this one); the next access makes a new one. Touch nothing of it afterwards.
    virtual void Dispose() { _instance.reset(); }
    // The simple name of the instance's run-time type, without namespaces.
    virtual std::string GetName() const { return SimpleTypeName(typeid(*this)); }

  private:
    static void Initialize() { _instance = std::make_unique<T>(); }
    inline static std::unique_ptr<T> _instance;
};

}  // namespace orb
