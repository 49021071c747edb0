#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace orb {

// The per-frame part of a component that has work only now and then (a held button, a coasting list). It
// calls the owner's step every frame while it is switched on and switches itself off once the step reports
// nothing left to do, so an idle owner is in no per-frame pass. The owner adds it in Awake and switches it
// on when work begins.
template <class Owner, bool (Owner::*Step)()>
class StepWhileBusy final : public Component {
  public:
    explicit StepWhileBusy(Owner& owner) : _owner(owner.RefTo(&owner)) {}

  protected:
    void Update() override {
        Owner* owner = _owner.get();
        if (!owner || !owner->isActiveAndEnabled() || !(owner->*Step)()) {
            setEnabled(false);
        }
    }

  private:
    Ref<Owner> _owner;
};

}  // namespace orb
