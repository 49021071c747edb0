/*
 * Writes a component's lifecycle calls into a journal owned by the test, so that several spies
 * sharing one journal show their order relative to each other. Each call is noted before its hook
 * runs, so whatever a hook sets off appears after the entry that caused it. Empty hooks are
 * skipped.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace orb::test {

// Records every lifecycle notification it receives, as "name:Notification", into a shared journal.
// Optional hooks let a scenario act from inside a notification.
class SpyComponent : public Component {
  public:
    // The journal is held by reference and must outlive the component, since OnDestroy still
    // writes to it.
    SpyComponent(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}

    std::function<void(SpyComponent&)> onStart;
    std::function<void(SpyComponent&)> onUpdate;
    std::function<void(SpyComponent&)> onEnable;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) {
            onEnable(*this);
        }
    }
    void Start() override {
        Note("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(True)" : "Pause(False)"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* what) { _journal.push_back(_name + ":" + what); }
    std::vector<std::string>& _journal;
    std::string _name;
};

}  // namespace orb::test
