#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

// Turns the press and the release of its element into two events.
class PointerHandler : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    Event<> onPointerDown;
    Event<> onPointerUp;

    [[nodiscard]] Subscription SubscribeOnPointerDown(std::function<void()> handler) {
        return onPointerDown.Subscribe(std::move(handler));
    }
    [[nodiscard]] Subscription SubscribeOnPointerUp(std::function<void()> handler) {
        return onPointerUp.Subscribe(std::move(handler));
    }
    // Unsubscribing is ending the subscription (or letting it go).
    static void Unsubscribe(Subscription& subscription) { subscription.Unsubscribe(); }

    void OnPointerDown(PointerEventData& /*evd*/) override {
        if (onPointerDown.subscriberCount() > 0) {
            onPointerDown();
        }
    }
    void OnPointerUp(PointerEventData& /*evd*/) override {
        if (onPointerUp.subscriberCount() > 0) {
            onPointerUp();
        }
    }
};

}  // namespace orb
