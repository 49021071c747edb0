#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/AreaDamage.h"
#include "economy/TouchSettings.h"
#include "field/Circle.h"
#include "persistence/SceneSingleton.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace orb {

class Collider2D;
class SceneObject;
class TouchUpgradeable;

// The tap's settings as the scene gives them: its cooldown, its upgrades and its pictures.
struct InputControllerSettings {
    // Base tap cooldown in seconds.
    float touchDelay = 0.2f;
    TouchSettings touch;
    Sprite spriteTouch;
    Sprite spriteBlurredLow;
    Sprite spriteBlurredHi;

    // The tap's upgrades from the game's content.
    static InputControllerSettings FromContent();
};

// Turns fingers and mouse clicks on circles into tap damage. A finger that lands on a circle hits it at once;
// one that rests on it hits again whenever the circle's tap cooldown has run out. While the tap's size
// booster runs, a tap also hits the circles around the tapped one.
class InputController : public SceneSingleton<InputController>, public TapPaceSource {
  public:
    static constexpr const char* kCircleTag = "Circle";

    explicit InputController(InputControllerSettings settings = {});
    ~InputController() override;

    float touchDelay() const { return _touchDelay; }
    // The base cooldown divided by the tap's speed booster; read by the circles at every check.
    float touchDelayCurrent() const;
    float tapCooldown() const override { return touchDelayCurrent(); }
    TouchUpgradeable* touchStats() const { return _touch.get(); }

    void Tap(Circle* c, bool isForce);
    void TapAOE(Circle* c, bool isForce);
    // The object of the first collider tagged tag under the screen point (pixels, y up), or nullptr.
    SceneObject* GetTouchedObjectOfTag(const std::string& tag, Vector2 pos);

  protected:
    void Awake() override;
    void Update() override;

  private:
    Circle* CircleUnder(Vector2 screenPosition);
    void Hit(Circle& c, double damage, bool isForce);

    float _touchDelay = 0.2f;
    std::unique_ptr<TouchUpgradeable> _touch;
    UpgradeDef _touchDef;
    Sprite _spriteTouch;
    Sprite _spriteBlurredLow;
    Sprite _spriteBlurredHi;
    int32_t i = 0;

    // Reused by every query, so input handling allocates nothing once they have grown.
    std::vector<Collider2D*> _under;
    AreaDamage _splash;
};

}  // namespace orb
