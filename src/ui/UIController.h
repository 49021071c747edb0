#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

namespace orb {

class BallPanel;
class BallUpgradeable;
class Button;
class RectTransform;
class SceneObject;
class Slider;
class SlotPanel;
class Template;
class Text;

// The scene's parts of the head-up display, set once when the screen is built. They live as long as the
// scene, as the HUD does.
struct UIControllerRefs {
    const Template* ballPanelTemplate = nullptr;
    RectTransform* parentBallsPanels = nullptr;
    RectTransform* parentBallsPrestigePanels = nullptr;
    SceneObject* panelSlots = nullptr;
    SlotPanel* slotAnimation = nullptr;
    SceneObject* panelTop = nullptr;
    SceneObject* panelBottom = nullptr;
    Text* textLevel = nullptr;
    Text* textCredits = nullptr;
    Text* textCreditsAdd = nullptr;
    Slider* sliderLevelProgress = nullptr;
    Text* textMultiplierGlobal = nullptr;
    Text* textCurrencyPrime = nullptr;
    Text* textIncome = nullptr;
    Button* buttonCollect = nullptr;
    SceneObject* tutorialPanel = nullptr;
    RectTransform* handHelperRect = nullptr;
};

// The head-up display of the game screen and the first-run tutorial: level and progress, credits with their
// smooth count after a collection, the waiting income and its collect button, the global multiplier and
// the gems; one upgrade panel per ball; the pointing hand; the slot panel's presentation.
class UIController : public SceneSingleton<UIController> {
  public:
    static constexpr const char* KEY_TUTORIAL_WATCHED = "isTutorialWatched";
    static constexpr const char* KEY_TUTORIAL_STEP = "_step";
    static constexpr const char* URI_PRIVACY_POLICY = "https://orbsmash.example/privacy";
    static constexpr float kSmoothCountDelay = 1.5f;
    static constexpr float kSmoothCountSeconds = 1.0f;
    static constexpr float kCollectGreySeconds = 2.5f;
    // The slot panel stays this long after the last spin of a series (a held button spins every 0.1 s).
    static constexpr float kSlotsShowSeconds = 1.2f;
    // Panels fade in this fast when they open.
    static constexpr float kPanelFadeSeconds = 0.2f;

    explicit UIController(UIControllerRefs refs);

    // Copies the ball panel template into the list of its kind, shows it and gives it the ball.
    BallPanel* GenerateBallPanel(BallUpgradeable& ball);
    void ShowPanelReturn(double credits);
    void TriggerSetCreditsSmoth() { _isSetCreditsSmooth = true; }
    void OnClickIncomeCollect();
    void OnClickSoundMute();
    void OnClickPrivacyPolicy();
    // The pointing hand into rect, at its centre, shown; without a rect: back home and hidden.
    void SetHelperTo(RectTransform& rect);
    void SetHelperTo();
    void SetMainPanelsState(bool isActive);
    bool isTutuorialPanelActive() const;
    bool isTutorial() const { return _isTutorial; }

    // The slot panel: shown at once, hidden after its closing animation.
    void SetSlotsUI(bool state);
    void ShakeSlots();
    bool isSlotsActive() const { return _isSlotsActive; }
    float slotsCloseAnimationDelay() const { return _slotsCloseAnimationDelay; }

    int32_t tutorialStep() const;
    void setTutorialStep(int32_t step);
    const std::vector<BallPanel*>& ballPanels() const { return _ballPanels; }
    const UIControllerRefs& refs() const { return _refs; }
    bool isCreditsSetingSmoothNow() const { return _isCreditsSetingSmoothNow; }

    // The player asked for the privacy policy; the platform's browser opens the address.
    Event<const std::string&> onOpenAddress;

  protected:
    void Start() override;

  private:
    void OnCreditsChanged(double credits);
    void SetCurrencyPrime(double value);
    void OnIncomeChanged(double value);
    // Writes the income and the level's progress that changed since the screen was last drawn.
    void ShowOwedTexts();
    void OnLevelUp(int32_t level);
    void OnLevelProgressChanged(float progress);
    void SetMultiplier(int32_t multi);
    void CheckTutorial();
    double CreditsNow() const;
    Routine CreditsSmoothSet();
    Routine ButtonCollectGray();
    Routine TutorialProcess(BallUpgradeable* ball);
    void OnSpun(const std::string& name, int32_t level);
    void FadeIn(SceneObject& panel);
    Routine CloseSlotsAfterSpins();
    Routine HideSlotsAfterAnimation();

    UIControllerRefs _refs;
    float _slotsCloseAnimationDelay = 0.3f;
    bool _isSetCreditsSmooth = false;
    double _creditsBefore = 0.0;
    bool _isCreditsSetingSmoothNow = false;
    bool _isSlotsActive = false;
    bool _isTutorial = false;
    double _incomeShown = 0.0;
    bool _isIncomeDirty = false;
    float _progressShown = 1.0f;
    bool _isProgressDirty = false;
    RoutineId _slotsClosing;
    std::vector<BallPanel*> _ballPanels;
    std::vector<Subscription> _subscriptions;
    Subscription _beforeDraw;
};

}  // namespace orb
