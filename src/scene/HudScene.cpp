/*
 * Builds the HUD's widget tree in code and wires it to its controller. HudScene::Build runs the
 * builders in turn; those for the top panel, the bottom panel and the overlays return small
 * structs of pointers, which are copied into UIControllerRefs for the UIController. Ball rows are
 * not built here but described by a template kept for later use. The modal layer with the
 * settings, return and shop panels is made at the end, because later children of the canvas lie
 * over earlier ones. Positions are hand-set numbers that depend on each other, so moving one
 * widget often means checking its neighbours.
 */
#include "scene/HudScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "analytics/LarkFacebookLoginButton.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "panels/BoosterView.h"
#include "panels/GemShopView.h"
#include "panels/ReturnPanelView.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/Palette.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiFactory.h"
#include "platform/widgets/VerticalLayoutGroup.h"
#include "scene/FaceArt.h"
#include "scene/HudArt.h"
#include "scene/SceneTemplates.h"
#include "ui/BallPanel.h"
#include "ui/PlaySoundButton.h"
#include "ui/PointerHandler.h"
#include "ui/SlotPanel.h"
#include "ui/TabContent.h"
#include "ui/TabToggle.h"
#include "ui/ToggleSound.h"
#include "ui/TouchPanel.h"
#include "ui/UIController.h"

namespace orb {
namespace {

using namespace palette;

// The bottom panel sits above the banner's strip; inside it, from the bottom: a margin, the tap's panel, the
// ball list (two rows in view), the tabs.
constexpr float kBottomMargin = 10.0f;
// These heights add up in BuildBottom, where the list starts at 10 + 112 + 10 = 132 above the
// panel's bottom edge and ends 84 below its top. Two rows in view need 116 + 10 + 116 = 242 units
// between them.
constexpr float kTouchPanelHeight = 112.0f;
constexpr float kTabsHeight = 84.0f;
constexpr float kBallRowHeight = 116.0f;
constexpr float kBallRowSpacing = 10.0f;

enum class Align { Left, Center, Right };

// Callers fill this by position, as in {38, kInk, true, Align::Left}, so the order of the fields
// matters.
struct TextStyle {
    float size = 32.0f;
    Color color = kInk;
    bool bold = false;
    Align align = Align::Center;
};

// Adds the RectTransform at once, which RectOf and the Place and Inset calls rely on. Pass active
// = false for parts that must start hidden.
RectTransform* Element(Scene& scene, const std::string& name, SceneObject& parent, bool active = true) {
    SceneObject* object = scene.CreateObject(name, &parent, active);
    return object->AddComponent<RectTransform>();
}

// Dereferences the result unchecked, so the component's object must already have a RectTransform.
RectTransform& RectOf(const Component& component) {
    return *component.sceneObject().GetComponent<RectTransform>();
}

// Anchored at one point of the parent, with the pivot there, offset from it and of the given size.
void Place(RectTransform& rect, Vector2 anchor, Vector2 offset, Vector2 size) {
    UiFactory::Place(rect, anchor, offset, size);
}

// Spans the parent, inset on each side (left, bottom, right, top).
void Inset(RectTransform& rect, float left, float bottom, float right, float top) {
    // With the anchors on the parent's corners, the size delta is what the rect lacks of the
    // parent's size, and the position shifts its centre by half the difference of opposite insets.
    // The ball list's insets of 24, 132, 24 and 84 give a size delta of (-48, -216) and a position
    // of (0, 24).
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta({-(left + right), -(bottom + top)});
    rect.setAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

// The limit given to best fit follows the style: 55 percent of its size, so the credits at 56 get
// 30.8. A larger style therefore also raises the smallest size.
Text* Label(Scene& scene, const std::string& name, SceneObject& parent, std::string_view text,
            TextStyle style) {
    Text* label = UiFactory::Label(scene, name, &parent, text, style.size, style.color, style.bold);
    label->setAlignment(style.align == Align::Left    ? Text::Alignment::MiddleLeft
                        : style.align == Align::Right ? Text::Alignment::MiddleRight
                                                      : Text::Alignment::MiddleCenter);
    // Amounts grow long; they shrink to fit their place rather than spill out of it.
    label->setBestFit(true, style.size * 0.55f);
    return label;
}

// An icon: it never takes a press, which goes to the panel or button under it.
Image* Picture(Scene& scene, const std::string& name, SceneObject& parent, Sprite sprite) {
    RectTransform* rect = Element(scene, name, parent);
    auto* image = rect->sceneObject().AddComponent<Image>();
    image->setSprite(std::move(sprite));
    image->setRaycastTarget(false);
    return image;
}

// A rounded plate in one colour.
Image* Plate(Scene& scene, const std::string& name, SceneObject& parent, Color color, float radius = 28.0f) {
    return UiFactory::Panel(scene, name, &parent, color, radius);
}

// A button: a rounded face in one colour (its middle drawn as a plain fill, which the software renderer
// does fastest), a soft shadow, and a relay of its presses for hold-to-buy.
Button* FaceButton(Scene& scene, const std::string& name, SceneObject& parent, Color face) {
    // The button and the press relay go on the same object as the image, so the drawn face is also
    // the area that takes the press. Captions are added by the caller as children.
    Image* image = UiFactory::Panel(scene, name, &parent, face, 34.0f);
    image->SetShadow(Color{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -5.0f});
    auto* button = image->sceneObject().AddComponent<Button>();
    image->sceneObject().AddComponent<PointerHandler>();
    return button;
}

// Colours chosen once and shared: the ball part goes to the row template, buy to the touch panel
// and collect to the top panel.
struct Looks {
    BallPanelLook ball;
    Color buy = kGold;
    Color collect = kTeal;
};

// Sets only the ball colours; buy and collect keep the defaults from the struct.
Looks MakeLooks() {
    Looks looks;
    looks.ball.upgrade = kGold;
    looks.ball.unlock = kTeal;
    looks.ball.tapHere = Color::FromRgba8(240, 90, 145);
    looks.ball.colorDamageDefault = kInkSoft;
    looks.ball.colorDamageBoosted = Color::white();
    return looks;
}

// One row of the ball list: face, name, level and power on the left, booster times, the buy button right.
class BallPanelTemplate final : public Template {
  public:
    explicit BallPanelTemplate(BallPanelLook look) : Template("BallPanel"), _look(std::move(look)) {}

    // Builds one row under root and collects its widgets in refs as it goes. It takes the scene
    // from Scene::current(), so a scene must be current whenever a row is made. The look is a copy
    // held by the template, so it does not depend on the Looks it came from.
    void Build(SceneObject& root) const override {
        Scene& scene = *Scene::current();
        auto* rect = root.AddComponent<RectTransform>();
        // Hangs from the parent's top edge and takes its full width; only the height is fixed
        // here. The list's layout group stacks the rows.
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        rect->setSizeDelta({0.0f, kBallRowHeight});
        BallPanelRefs refs;
        Image* card = Plate(scene, "Card", root, kCard);
        Inset(RectOf(*card), 0, 0, 0, 0);
        // The whole card is a button, apart from the buy button at the right. It is made first so
        // that the rest of the row is drawn over it.
        refs.btnRect = card->sceneObject().AddComponent<Button>();
        card->sceneObject().AddComponent<PointerHandler>();

        // Starts with an empty sprite; the image is passed on through refs.
        Image* icon = Picture(scene, "Icon", root, Sprite());
        Place(*icon->sceneObject().GetComponent<RectTransform>(), {0.0f, 0.5f}, {14.0f, 0.0f}, {92, 92});
        refs.imageIcon = icon;

        RectTransform* info = Element(scene, "Info", root);
        // The icon ends at 14 + 92 = 106, so the texts begin 18 further right. The width of 440
        // appears again in the last two arguments of BallPanel below and of TouchPanel in
        // BuildTouchPanel.
        Place(*info, {0.0f, 0.5f}, {124.0f, 0.0f}, {440.0f, kBallRowHeight});
        refs.rect = info;
        refs.textName = Label(scene, "Name", info->sceneObject(), "", {38, kInk, true, Align::Left});
        Place(*refs.textName->sceneObject().GetComponent<RectTransform>(), {0.0f, 1.0f}, {0.0f, -8.0f},
              {300, 52});
        refs.textLevel = Label(scene, "Level", info->sceneObject(), "", {30, kTealLight, true, Align::Left});
        Place(*refs.textLevel->sceneObject().GetComponent<RectTransform>(), {0.0f, 0.0f}, {0.0f, 8.0f},
              {120, 44});
        refs.textDamage = Label(scene, "Damage", info->sceneObject(), "", {30, kInkSoft, false, Align::Left});
        Place(*refs.textDamage->sceneObject().GetComponent<RectTransform>(), {0.0f, 0.0f}, {124.0f, 8.0f},
              {300, 44});

        RectTransform* bonuses = Element(scene, "Bonuses", root, false);
        // The right edge stands 296 from the row's right side, clear of the buy button, which
        // takes 16 + 260 = 276.
        Place(*bonuses, {1.0f, 1.0f}, {-296.0f, -14.0f}, {220, 44});
        refs.bonusesPanel = &bonuses->sceneObject();
        const char* names[] = {"Speed", "Size", "Power"};
        const char* marks[] = {"\u00BB", "\u25CE", "\u2726"};
        // The four arrays are read with the same index, so their order must match: index 1 is the
        // size bonus in all of them. The pointers to fields let the loop write straight into refs.
        SceneObject** icons[] = {&refs.imgSpeed, &refs.imgSize, &refs.imgPower};
        Text** texts[] = {&refs.textSpeed, &refs.textSize, &refs.textPower};
        for (int i = 0; i < 3; ++i) {
            RectTransform* slot = Element(scene, names[i], bonuses->sceneObject(), false);
            // Steps of 74 with a width of 72 put the slots at 0, 74 and 148; the last ends at 220,
            // exactly the panel's width. A fourth bonus would need a wider panel.
            Place(*slot, {0.0f, 0.5f}, {static_cast<float>(i) * 74.0f, 0.0f}, {72, 44});
            Text* mark = Label(scene, "Mark", slot->sceneObject(), marks[i], {28, kGold, true, Align::Left});
            Place(*mark->sceneObject().GetComponent<RectTransform>(), {0.0f, 0.5f}, {0, 0}, {28, 44});
            *texts[i] = Label(scene, "Time", slot->sceneObject(), "", {26, kInk, true, Align::Left});
            // The mark takes the first 28 units and the time the other 44 of the slot's 72.
            Place(*(*texts[i])->sceneObject().GetComponent<RectTransform>(), {0.0f, 0.5f}, {28, 0}, {44, 44});
            *icons[i] = &slot->sceneObject();
        }

        refs.btnUpgrade = FaceButton(scene, "Buy", root, _look.upgrade);
        Place(RectOf(*refs.btnUpgrade), {1.0f, 0.5f}, {-16.0f, 0.0f}, {260, 84});
        refs.textPrice =
            Label(scene, "Price", refs.btnUpgrade->sceneObject(), "", {36, kButtonInk, true, Align::Center});
        Inset(*refs.textPrice->sceneObject().GetComponent<RectTransform>(), 12, 8, 12, 8);
        // An empty marker without size. As a child of the buy button it moves with it, and it
        // marks a point 40 right of the button's bottom centre and 30 below it.
        refs.helperHandPosition = Element(scene, "HandPosition", refs.btnUpgrade->sceneObject());
        Place(*refs.helperHandPosition, {0.5f, 0.0f}, {40.0f, -30.0f}, {0, 0});
        // Comes last because refs must be complete when it is handed over; a widget added to refs
        // after this line would not be in what the panel was given.
        root.AddComponent<BallPanel>(refs, _look, 440.0f, 440.0f);
    }

  private:
    BallPanelLook _look;
};

// Pointers to the widgets that the controller needs later. BuildTop fills in all of them; the
// captions and icons that stay fixed are not listed.
struct TopPanel {
    Text* level = nullptr;
    Slider* progress = nullptr;
    Text* credits = nullptr;
    Text* creditsAdd = nullptr;
    Text* multiplier = nullptr;
    Text* gems = nullptr;
    Text* income = nullptr;
    Button* collect = nullptr;
};

TopPanel BuildTop(Scene& scene, RectTransform& top, const Looks& looks) {
    TopPanel parts;
    SceneObject& panel = top.sceneObject();
    // The panel's plate is the scene's backdrop under it, painted once, not drawn again every frame.

    parts.level = Label(scene, "Level", panel, "", {40, kInk, true, Align::Left});
    Place(*parts.level->sceneObject().GetComponent<RectTransform>(), {0, 1}, {36, -20}, {250, 60});
    Image* track = Plate(scene, "LevelProgress", panel, Color::FromRgba8(24, 26, 44), 16);
    Place(RectOf(*track), {0, 1}, {296, -36}, {748, 34});
    Image* fill = Plate(scene, "Fill", track->sceneObject(), kTeal, 16);
    // A zero size delta makes the fill exactly as large as the span of its anchors, with nothing
    // added, before the slider takes it as its fill rect.
    RectOf(*fill).setSizeDelta({0.0f, 0.0f});
    parts.progress = track->sceneObject().AddComponent<Slider>();
    parts.progress->setFillRect(&RectOf(*fill));

    Image* coin = Picture(scene, "Coin", panel, HudArt::Coin());
    Place(*coin->sceneObject().GetComponent<RectTransform>(), {0, 1}, {36, -102}, {64, 64});
    parts.credits = Label(scene, "Credits", panel, "", {56, kGold, true, Align::Left});
    Place(*parts.credits->sceneObject().GetComponent<RectTransform>(), {0, 1}, {112, -94}, {330, 80});
    parts.creditsAdd = Label(scene, "CreditsAdd", panel, "", {40, kGreen, true, Align::Left});
    Place(*parts.creditsAdd->sceneObject().GetComponent<RectTransform>(), {0, 1}, {446, -104}, {168, 60});
    // Starts hidden; the controller gets the pointer all the same.
    parts.creditsAdd->sceneObject().SetActive(false);

    // From the right edge: the global multiplier, the gems and their icon, and (with the gem shop) its
    // button, each in a place of its own.
    parts.multiplier = Label(scene, "MultiplierGlobal", panel, "", {44, kGold, true, Align::Right});
    Place(*parts.multiplier->sceneObject().GetComponent<RectTransform>(), {1, 1}, {-36, -98}, {84, 70});
    Image* gem = Picture(scene, "Gem", panel, HudArt::Gem());
    // Counted from the right edge, the multiplier takes 36 to 120, the gem count 124 to 220, this
    // icon 224 to 284 and the shop button 296 to 456. From the left, the credits and their gain
    // reach 614, so the panel has to be at least 1070 wide for the two sides not to meet.
    Place(*gem->sceneObject().GetComponent<RectTransform>(), {1, 1}, {-224, -104}, {60, 60});
    parts.gems = Label(scene, "Gems", panel, "", {44, kViolet, true, Align::Left});
    Place(*parts.gems->sceneObject().GetComponent<RectTransform>(), {1, 1}, {-124, -98}, {96, 70});

    Text* caption = Label(scene, "IncomeCaption", panel, "Income", {28, kInkSoft, false, Align::Left});
    Place(*caption->sceneObject().GetComponent<RectTransform>(), {0, 1}, {36, -190}, {120, 50});
    parts.income = Label(scene, "Income", panel, "0", {44, kInk, true, Align::Left});
    Place(*parts.income->sceneObject().GetComponent<RectTransform>(), {0, 1}, {158, -182}, {250, 64});
    parts.collect = FaceButton(scene, "Collect", panel, looks.collect);
    // The caption ends at 156, the amount runs from 158 to 408 and this button from 420 to 720. At
    // the right of the same line, the sound switch and the gear reach 244 in from the edge.
    Place(RectOf(*parts.collect), {0, 1}, {420, -178}, {300, 74});
    Text* collectLabel = Label(scene, "Label", parts.collect->sceneObject(), "COLLECT",
                               {36, Color::white(), true, Align::Center});
    Inset(*collectLabel->sceneObject().GetComponent<RectTransform>(), 0, 0, 0, 0);
    // Only the sound is attached here. The collect action is added in HudScene::Build, since the
    // controller does not exist yet at this point.
    parts.collect->sceneObject().AddComponent<PlaySoundButton>();
    return parts;
}

void BuildSoundSwitch(Scene& scene, RectTransform& top) {
    RectTransform* rect = Element(scene, "SoundToggle", top.sceneObject());
    Place(*rect, {1, 1}, {-36, -178}, {96, 74});
    Plate(scene, "Face", rect->sceneObject(), kCard);
    // The search finds the plate made on the line before, as nothing else is under the rect yet.
    // Keep this step ahead of any other image added to the switch.
    Inset(*rect->sceneObject().GetComponentInChildren<Image>()->sceneObject().GetComponent<RectTransform>(),
          0, 0, 0, 0);
    Text* on = Label(scene, "On", rect->sceneObject(), "\u266B", {44, kTealLight, true, Align::Center});
    Inset(*on->sceneObject().GetComponent<RectTransform>(), 0, 0, 0, 0);
    // The second code point is a combining slash that is drawn over the note, so the two have to
    // stay together in one string.
    Text* off = Label(scene, "Off", rect->sceneObject(), "\u266B\u0338", {44, kInkSoft, true, Align::Center});
    Inset(*off->sceneObject().GetComponent<RectTransform>(), 0, 0, 0, 0);
    auto* toggle = rect->sceneObject().AddComponent<Toggle>();
    // Both notes cover the same area and both are active when built. They go to ToggleSound as
    // separate lists, the on look first and the off look second.
    rect->sceneObject().AddComponent<ToggleSound>(toggle, std::vector<SceneObject*>{&on->sceneObject()},
                                                  std::vector<SceneObject*>{&off->sceneObject()});
}

// The layer for the panels that take the whole screen: settings, the return panel and the gem shop.
ModalLayer* BuildPanelsLayer(Scene& scene, SceneObject& canvas) {
    RectTransform* layerRect = Element(scene, "PanelsLayer", canvas);
    // Covers the whole canvas, so the veil does too and the panels are placed relative to the full
    // screen.
    Inset(*layerRect, 0, 0, 0, 0);
    auto* layer = layerRect->sceneObject().AddComponent<ModalLayer>();
    // A thin black veil left the gold buttons the brightest thing on the screen, so the HUD seemed lit
    // behind the panel: a deep veil in the backdrop's navy mutes every colour under it alike.
    layer->setDimColor(kVeil);
    // Taken from the controller's constant, so the fade time is set in one place.
    layer->setFadeSeconds(UIController::kPanelFadeSeconds);
    return layer;
}

// A centred panel on the layer with its title, shown only while the layer has it open.
RectTransform* BuildModalPanel(Scene& scene, ModalLayer& layer, const char* name, const char* title,
                               Vector2 size) {
    // Starts inactive and is a child of the layer, whose Open and Close are given this same
    // object. Callers add their content to the returned panel.
    RectTransform* panel = Element(scene, name, layer.sceneObject(), false);
    Place(*panel, {0.5f, 0.5f}, {0, 80}, size);
    Image* plate = Plate(scene, "Plate", panel->sceneObject(), Color::FromRgba8(30, 33, 58), 40.0f);
    Inset(RectOf(*plate), 0, 0, 0, 0);
    Text* caption = Label(scene, "Title", panel->sceneObject(), title, {52, kInk, true, Align::Center});
    // Leaves 60 free on either side of the title: a panel 820 wide gives it 700.
    Place(RectOf(*caption), {0.5f, 1}, {0, -40}, {size.x - 120, 80});
    return panel;
}

Button* BuildCloseButton(Scene& scene, ModalLayer& layer, RectTransform& panel) {
    Button* close = UiFactory::PillButton(scene, "ButtonClose", &panel.sceneObject(), kTeal, "Close", 40.0f,
                                          Color::white());
    Place(RectOf(*close), {0.5f, 0}, {0, 44}, {360, 96});
    // The listener holds a reference to the layer and a plain pointer to the panel, so both must
    // live as long as the button can be pressed. The panel's object is looked up now, not at the
    // press.
    close->AddListener([&layer, object = &panel.sceneObject()] { layer.Close(object); });
    return close;
}

// The settings area: a gear beside the sound switch opens a panel with the social login (which hides itself
// for good once a login went through) and a close button.
void BuildSettings(Scene& scene, ModalLayer& layer, RectTransform& top) {
    Button* gear = FaceButton(scene, "ButtonSettings", top.sceneObject(), kCard);
    // The sound switch takes 36 to 132 from the right edge, so the gear starts 16 further in.
    Place(RectOf(*gear), {1, 1}, {-148, -178}, {96, 74});
    Text* gearLabel =
        Label(scene, "Label", gear->sceneObject(), "\u2699", {44, kInkSoft, true, Align::Center});
    Inset(RectOf(*gearLabel), 0, 0, 0, 0);

    RectTransform* panel = BuildModalPanel(scene, layer, "PanelSettings", "Settings", {820, 520});
    RectTransform* login = Element(scene, "LoginArea", panel->sceneObject());
    Place(*login, {0.5f, 0.5f}, {0, 10}, {600, 96});
    // Under the button, seen once the button has hidden itself for good.
    Text* loggedIn = Label(scene, "LoggedIn", login->sceneObject(), "Logged in with Facebook",
                           {36, kInkSoft, true, Align::Center});
    Inset(RectOf(*loggedIn), 0, 0, 0, 0);
    // Attached after the label so that the button lies over it; in the other order the text would
    // be drawn on top of the button.
    LarkFacebookLoginButton::Attach(scene, &login->sceneObject());
    BuildCloseButton(scene, layer, *panel);
    // Opens the panel through the layer rather than by activating the object itself, to match the
    // close button, which goes through the layer as well.
    gear->AddListener([&layer, object = &panel->sceneObject()] { layer.Open(object); });
}

// The return panel: the income earned while away counts up, then is collected plain or doubled after a
// rewarded video.
void BuildReturnPanel(Scene& scene, ModalLayer& layer) {
    RectTransform* panel = BuildModalPanel(scene, layer, "PanelReturn", "Welcome back!", {860, 600});
    Text* note = Label(scene, "Note", panel->sceneObject(), "Your balls kept smashing while you were away",
                       {34, kInkSoft, false, Align::Center});
    Place(RectOf(*note), {0.5f, 1}, {0, -130}, {760, 60});
    Text* amount = Label(scene, "Credits", panel->sceneObject(), "", {72, kGold, true, Align::Center});
    Place(RectOf(*amount), {0.5f, 0.5f}, {0, 40}, {760, 110});
    Button* collect = UiFactory::PillButton(scene, "ButtonCollect", &panel->sceneObject(), kTeal, "Collect",
                                            40.0f, Color::white());
    Place(RectOf(*collect), {0.5f, 0}, {-190, 50}, {330, 104});
    Button* collectX2 = UiFactory::PillButton(scene, "ButtonCollectX2", &panel->sceneObject(), kGold,
                                              "x2 (video)", 40.0f, kButtonInk);
    // Centres at -190 and 190 with a width of 330 put the two buttons at -355 to -25 and 25 to
    // 355, a gap of 50 within a panel 860 wide.
    Place(RectOf(*collectX2), {0.5f, 0}, {190, 50}, {330, 104});
    // The view sits on the layer, which is active, and not on the panel, which starts inactive. It
    // gets the layer and the panel along with the widgets, so it has what it needs to open and
    // close the panel.
    layer.sceneObject().AddComponent<ReturnPanelView>(
        ReturnPanelView::Widgets{&layer, &panel->sceneObject(), amount, collect, collectX2});
}

// A multiplier of 2 reads "Income multiplier +2". Any other type falls through to the time warp
// text, so a new BuyingType needs a case of its own here.
std::string OfferText(const GemOffer& offer) {
    return offer.type == BuyingType::multiplier
               ? "Income multiplier +" + std::to_string(offer.value)
               : "Time warp: " + std::to_string(offer.value) + " h of income";
}

// The gem shop: a violet button beside the gems opens the offers from the content, each with its price,
// under a line with the gems to spend (the top panel's count lies under the veil).
void BuildGemShop(Scene& scene, ModalLayer& layer, RectTransform& top) {
    const std::vector<GemOffer>& offers = GameContent::instance().gemShop().offers;
    // Without offers neither the button nor the panel is made, and the button's place in the top
    // panel stays empty.
    if (offers.empty()) {
        return;
    }
    Button* open = UiFactory::PillButton(scene, "ButtonGemShop", &top.sceneObject(), kViolet, "Shop", 34.0f,
                                         Color::white());
    Place(RectOf(*open), {1, 1}, {-296, -99}, {160, 70});

    const float rowHeight = 116.0f;
    // Three offers give 356 + 348 = 704. The last card then ends at 206 + 232 + 100 = 538, which
    // leaves 166 below it; the close button takes 44 to 140 of that, counted from the bottom. The
    // fixed 356 has to change if the title area, the first card's offset or the close button does.
    const float height = 356.0f + rowHeight * static_cast<float>(offers.size());
    RectTransform* panel = BuildModalPanel(scene, layer, "PanelGemShop", "Gem shop", {860, height});
    Text* balance = Label(scene, "Balance", panel->sceneObject(), "", {32, kViolet, true, Align::Center});
    Place(RectOf(*balance), {0.5f, 1}, {0, -122}, {760, 50});
    std::vector<GemShopView::Row> rows;
    for (size_t i = 0; i < offers.size(); ++i) {
        const float y = -206.0f - rowHeight * static_cast<float>(i);
        Image* card = Plate(scene, "Offer", panel->sceneObject(), kCard, 26.0f);
        // A card is 16 shorter than its step of 116, and that is the gap between two offers.
        Place(RectOf(*card), {0.5f, 1}, {0, y}, {780, rowHeight - 16});
        Text* what =
            Label(scene, "What", card->sceneObject(), OfferText(offers[i]), {34, kInk, true, Align::Left});
        // The right inset of 260 keeps the text off the buy button, which takes 16 + 220 = 236.
        Inset(RectOf(*what), 28, 0, 260, 0);
        Button* buy = UiFactory::PillButton(scene, "ButtonBuy", &card->sceneObject(), kViolet,
                                            std::to_string(offers[i].price) + " gems", 34.0f, Color::white());
        Place(RectOf(*buy), {1, 0.5f}, {-16, 0}, {220, 80});
        // Ties the button to its own offer, so the view need not work out the pairing from
        // positions.
        rows.push_back({offers[i], buy});
    }
    BuildCloseButton(scene, layer, *panel);
    // The rows are moved out here, so the view can be added only after the loop, and rows must not
    // be read afterwards. Unlike the return panel's view, this one sits on the panel itself.
    panel->sceneObject().AddComponent<GemShopView>(std::move(rows), balance);
    open->AddListener([&layer, object = &panel->sceneObject()] { layer.Open(object); });
}

// Both point at the scrolled content of a page, where the ball rows belong, not at the viewport
// around it.
struct BottomPanel {
    RectTransform* normalList = nullptr;
    RectTransform* prestigeList = nullptr;
};

// A tab: a toggle whose "on" look is the bright plate; switching it on shows its list.
Toggle* BuildTab(Scene& scene, SceneObject& parent, const char* name, const char* caption, float x,
                 RectTransform& list, bool on) {
    // The colour is picked by hand from the starting state, because the toggle is set below
    // without notifying anyone. It has to agree with the active and inactive colours given to the
    // tab.
    Image* plate = Plate(scene, name, parent, on ? kTeal : kCard, 30);
    Place(*plate->sceneObject().GetComponent<RectTransform>(), {0, 1}, {x, -10}, {240, 66});
    Text* label = Label(scene, "Label", plate->sceneObject(), caption, {32, kInk, true, Align::Center});
    Inset(*label->sceneObject().GetComponent<RectTransform>(), 0, 0, 0, 0);
    auto* toggle = plate->sceneObject().AddComponent<Toggle>();
    // Set silently, before the tab's other components are attached. The page's own starting state
    // must therefore be given to BuildList to match: true for the balls, false for prestige.
    toggle->SetIsOnWithoutNotify(on);
    auto* tab = plate->sceneObject().AddComponent<TabToggle>();
    tab->image = plate;
    tab->activeColor = kTeal;
    tab->inactiveColor = kCard;
    // The page is the list's viewport, the content's parent.
    plate->sceneObject().AddComponent<TabContent>(toggle, list.sceneObject().parent());
    return toggle;
}

// A page of the ball list: a clipped viewport whose content stacks the rows and scrolls by drag and wheel.
RectTransform* BuildList(Scene& scene, RectTransform& area, const char* name, bool active) {
    RectTransform* viewport = Element(scene, name, area.sceneObject(), active);
    Inset(*viewport, 0, 0, 0, 0);
    // A clear backing, so a drag between the rows still takes the list.
    auto* backing = viewport->sceneObject().AddComponent<Image>();
    backing->setColor(Color::clear());
    RectTransform* content = Element(scene, "Content", viewport->sceneObject());
    content->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge the content grows downwards, so the first row stays at the
    // top as rows are added.
    content->setPivot({0.5f, 1.0f});
    content->setSizeDelta({0.0f, 0.0f});
    auto* stack = content->sceneObject().AddComponent<VerticalLayoutGroup>();
    stack->setSpacing(kBallRowSpacing);
    // The content starts with no height and takes it from its rows: three rows of 116 with two
    // gaps of 10 come to 368. The scroll area needs that height to know how far the list can move.
    stack->setFitHeightToChildren(true);
    auto* scroll = viewport->sceneObject().AddComponent<ScrollRect>();
    scroll->setViewport(viewport);
    scroll->setContent(content);
    return content;
}

BottomPanel BuildBottom(Scene& scene, RectTransform& bottom) {
    BottomPanel parts;
    SceneObject& panel = bottom.sceneObject();
    // The panel's plate is the scene's backdrop under it (see the top panel).

    RectTransform* viewport = Element(scene, "BallList", panel);
    Inset(*viewport, 24, kBottomMargin + kTouchPanelHeight + 10, 24, kTabsHeight);
    // Both pages fill the same area, so just one of them may be active at the start.
    parts.normalList = BuildList(scene, *viewport, "NormalBalls", true);
    parts.prestigeList = BuildList(scene, *viewport, "PrestigeBalls", false);
    Toggle* balls = BuildTab(scene, panel, "TabBalls", "BALLS", 24, *parts.normalList, true);
    // The first tab runs from 24 to 264 and this one from 276 to 516.
    Toggle* prestige = BuildTab(scene, panel, "TabPrestige", "PRESTIGE", 276, *parts.prestigeList, false);
    // The tabs join the group with exactly one switched on, the state that a group of exclusive
    // toggles keeps.
    auto* group = panel.AddComponent<ToggleGroup>();
    balls->setGroup(group);
    prestige->setGroup(group);

    // The booster panels: a rewarded video starts or lengthens their booster (BoosterControlDef::Panel).
    const char* boosters[][2] = {
        {"BoosterClicks", "Tap x6"}, {"BoosterSpeed", "Speed x2"}, {"BoosterIncome", "Income x2"}};
    // Read with the same index as the captions above, so both arrays must be kept in the same
    // order.
    const GlobalBooster kinds[] = {GlobalBooster::touch, GlobalBooster::speed, GlobalBooster::income};
    for (int i = 0; i < 3; ++i) {
        Image* booster = Plate(scene, boosters[i][0], panel, kCard);
        // Counted back from the right edge: the last panel sits at 24, the middle one at 196 and
        // the first at 368, each 164 wide with gaps of 8. The first reaches 532 in, and the tabs
        // end at 516 from the left, so the bottom panel needs at least 1048 of width.
        Place(*booster->sceneObject().GetComponent<RectTransform>(), {1, 1},
              {-24.0f - static_cast<float>(2 - i) * 172.0f, -10}, {164, 66});
        Text* label =
            Label(scene, "Label", booster->sceneObject(), boosters[i][1], {28, kGold, true, Align::Center});
        Inset(*label->sceneObject().GetComponent<RectTransform>(), 6, 0, 6, 0);
        auto* button = booster->sceneObject().AddComponent<Button>();
        // The caption goes into the definition as well as the label, so both come from the same
        // entry of the array.
        booster->sceneObject().AddComponent<BoosterView>(BoosterControlDef::Panel(boosters[i][1]), kinds[i],
                                                         button, label);
    }
    return parts;
}

void BuildTouchPanel(Scene& scene, RectTransform& bottom, const Looks& looks) {
    RectTransform* row = Element(scene, "TouchPanel", bottom.sceneObject());
    row->setAnchors({0, 0}, {1, 0});
    row->setPivot({0.5f, 0.0f});
    // The row is 48 narrower than the panel, 24 on each side like the ball list above it. It spans
    // 10 to 122 from the bottom, and the list begins at 132.
    row->setSizeDelta({-48, kTouchPanelHeight});
    row->setAnchoredPosition({0, kBottomMargin});
    TouchPanelRefs refs;
    Image* card = Plate(scene, "Card", row->sceneObject(), kCard);
    Inset(RectOf(*card), 0, 0, 0, 0);
    // As in a ball row, the card behind everything is a button of its own, and the icon lets
    // presses through to it.
    refs.btnRect = card->sceneObject().AddComponent<Button>();
    card->sceneObject().AddComponent<PointerHandler>();
    // Drawn right here, while the HUD is built, unlike the HudArt pictures, whose paint function
    // is only passed along.
    const Sprite tap = Sprite::Create(Texture::FromPixels(FaceArt::DrawTap(), "tap icon"), 100.0f);
    Image* icon = Picture(scene, "Icon", row->sceneObject(), tap);
    Place(*icon->sceneObject().GetComponent<RectTransform>(), {0, 0.5f}, {16, 0}, {88, 88});
    RectTransform* info = Element(scene, "Info", row->sceneObject());
    Place(*info, {0, 0.5f}, {140, 0}, {440, kTouchPanelHeight});
    refs.rect = info;
    Text* name = Label(scene, "Name", info->sceneObject(), "Tap", {38, kInk, true, Align::Left});
    Place(*name->sceneObject().GetComponent<RectTransform>(), {0, 1}, {0, -8}, {120, 50});
    refs.textLevel = Label(scene, "Level", info->sceneObject(), "", {30, kTealLight, true, Align::Left});
    Place(*refs.textLevel->sceneObject().GetComponent<RectTransform>(), {0, 0}, {0, 8}, {120, 44});
    refs.textDamage = Label(scene, "Damage", info->sceneObject(), "", {30, kInkSoft, false, Align::Left});
    Place(*refs.textDamage->sceneObject().GetComponent<RectTransform>(), {0, 0}, {124, 8}, {300, 44});
    refs.textSpeed = Label(scene, "BoosterTime", row->sceneObject(), "", {28, kGold, true, Align::Right});
    // Ends 296 from the right, 20 short of the buy button, the same line that the bonuses keep in
    // a ball row.
    Place(*refs.textSpeed->sceneObject().GetComponent<RectTransform>(), {1, 0.5f}, {-296, 0}, {90, 44});
    refs.btnUpgrade = FaceButton(scene, "Buy", row->sceneObject(), looks.buy);
    Place(RectOf(*refs.btnUpgrade), {1, 0.5f}, {-16, 0}, {260, 84});
    refs.textPrice =
        Label(scene, "Price", refs.btnUpgrade->sceneObject(), "", {36, kButtonInk, true, Align::Center});
    Inset(*refs.textPrice->sceneObject().GetComponent<RectTransform>(), 12, 8, 12, 8);
    // Added once refs is filled, for the same reason as in the ball row.
    row->sceneObject().AddComponent<TouchPanel>(refs, 440.0f, 440.0f);
}

// The parts that lie directly on the canvas. The hand is a child of the canvas only until
// HudScene::Build moves it.
struct Overlays {
    SceneObject* slots = nullptr;
    SlotPanel* slotAnimation = nullptr;
    SceneObject* tutorial = nullptr;
    RectTransform* hand = nullptr;
    RectTransform* speedButton = nullptr;
};

Overlays BuildOverlays(Scene& scene, SceneObject& canvas, RectTransform& top, RectTransform& bottom) {
    Overlays parts;
    // The slot panel hangs just under the top panel, over the field.
    RectTransform* slots = Element(scene, "PanelSlots", canvas, false);
    // Uses the top panel's size delta as its height, which holds only while that panel is not
    // stretched vertically. A height of 280 would put the slot panel 304 below the canvas's top
    // edge.
    Place(*slots, {0.5f, 1.0f}, {0, -(top.sizeDelta().y + 24)}, {620, 210});
    Image* body = Plate(scene, "Body", slots->sceneObject(), Color::FromRgba8(30, 33, 58));
    RectTransform* bodyRect = body->sceneObject().GetComponent<RectTransform>();
    Inset(*bodyRect, 0, 0, 0, 0);
    Text* reels = Label(scene, "Reels", body->sceneObject(), "", {72, kGold, true, Align::Center});
    Place(*reels->sceneObject().GetComponent<RectTransform>(), {0.5f, 1}, {0, -16}, {560, 100});
    Text* result = Label(scene, "Result", body->sceneObject(), "", {38, kInk, true, Align::Center});
    Place(*result->sceneObject().GetComponent<RectTransform>(), {0.5f, 0}, {0, 20}, {560, 64});
    // Over the field: presses pass through to the circles.
    slots->setBlocksRaycasts(false);
    parts.slots = &slots->sceneObject();
    // Gets the body's rect rather than the outer one, so the body can be moved without touching
    // the place set above.
    parts.slotAnimation = slots->sceneObject().AddComponent<SlotPanel>(bodyRect, reels, result);

    RectTransform* tutorial = Element(scene, "TutorialPanel", canvas, false);
    Place(*tutorial, {0.5f, 0.5f}, {0, 40}, {860, 250});
    Image* plate = Plate(scene, "Plate", tutorial->sceneObject(), Color::FromRgba8(30, 33, 58));
    Inset(*plate->sceneObject().GetComponent<RectTransform>(), 0, 0, 0, 0);
    Text* text = Label(scene, "Text", tutorial->sceneObject(),
                       "Tap the circles to smash them and earn coins!", {40, kInk, true, Align::Center});
    Inset(*text->sceneObject().GetComponent<RectTransform>(), 36, 30, 36, 30);
    // As with the slot panel, presses must reach the circles, which the text asks the player to
    // tap while it is shown.
    tutorial->setBlocksRaycasts(false);
    parts.tutorial = &tutorial->sceneObject();

    Image* hand = Picture(scene, "HandHelper", canvas, HudArt::Hand());
    hand->sceneObject().SetActive(false);
    parts.hand = hand->sceneObject().GetComponent<RectTransform>();
    // Only the size is set; the hand has no place of its own yet and stays hidden.
    parts.hand->setSizeDelta({120, 120});

    // The speed booster's button sits at the field's bottom-left edge, in its idle look.
    Image* speed = Plate(scene, "ButtonBoosterSpeed", canvas, kCard);
    parts.speedButton = speed->sceneObject().GetComponent<RectTransform>();
    // Follows the bottom panel: with that panel at 150 and 460 high, the button stands at 150 +
    // 460 + 40 = 650. This takes the panel's position to be that of its bottom edge, measured from
    // the canvas's bottom.
    Place(*parts.speedButton, {0, 0}, {36, bottom.anchoredPosition().y + bottom.sizeDelta().y + 40},
          {270, 72});
    const BoosterControlDef speedDef = BoosterControlDef::SpeedButton();
    Text* speedLabel = Label(scene, "Label", speed->sceneObject(), speedDef.defaultTextTime,
                             {30, kGold, true, Align::Center});
    Inset(*speedLabel->sceneObject().GetComponent<RectTransform>(), 8, 0, 8, 0);
    auto* speedButton = speed->sceneObject().AddComponent<Button>();
    // A second control for the same speed booster as the one in the bottom panel, with a
    // definition of its own. The label starts with that definition's default text, so it is not
    // blank before the view first changes it.
    speed->sceneObject().AddComponent<BoosterView>(speedDef, GlobalBooster::speed, speedButton, speedLabel);
    return parts;
}

}  // namespace

// Both panels must have their final size and position before this call, as BuildOverlays reads
// them to place the slot panel and the speed button. The widgets come first, then the controller
// that receives them, then the modal layer.
void HudScene::Build(Scene& scene, SceneTemplates& templates, SceneObject& canvas, RectTransform& topPanel,
                     RectTransform& bottomPanel) {
    const Looks looks = MakeLooks();
    const TopPanel top = BuildTop(scene, topPanel, looks);
    BuildSoundSwitch(scene, topPanel);
    const BottomPanel bottom = BuildBottom(scene, bottomPanel);
    BuildTouchPanel(scene, bottomPanel, looks);
    const Overlays overlays = BuildOverlays(scene, canvas, topPanel, bottomPanel);

    UIControllerRefs refs;
    // The template is handed over to templates, and refs take what Keep returns, so the rows can
    // still be built from it after this function has ended.
    refs.ballPanelTemplate = templates.Keep(std::make_unique<BallPanelTemplate>(looks.ball));
    refs.parentBallsPanels = bottom.normalList;
    refs.parentBallsPrestigePanels = bottom.prestigeList;
    refs.panelSlots = overlays.slots;
    refs.slotAnimation = overlays.slotAnimation;
    refs.panelTop = &topPanel.sceneObject();
    refs.panelBottom = &bottomPanel.sceneObject();
    refs.textLevel = top.level;
    refs.textCredits = top.credits;
    refs.textCreditsAdd = top.creditsAdd;
    refs.sliderLevelProgress = top.progress;
    refs.textMultiplierGlobal = top.multiplier;
    refs.textCurrencyPrime = top.gems;
    refs.textIncome = top.income;
    refs.buttonCollect = top.collect;
    refs.tutorialPanel = overlays.tutorial;
    refs.handHelperRect = overlays.hand;
    SceneObject* hud = scene.CreateObject("UIController", &canvas);
    hud->AddComponent<RectTransform>();
    // Every field of refs that is set here must be set before this line, because the controller is
    // created with them.
    auto* controller = hud->AddComponent<UIController>(refs);
    // The hand was built before the controller's object existed, so it moves under it now. That
    // object is a later child of the canvas than the overlays, which puts the hand over them.
    overlays.hand->sceneObject().SetParent(hud, false);
    // The listener keeps a plain pointer, so the controller has to live as long as the button can
    // be pressed.
    top.collect->AddListener([controller] { controller->OnClickIncomeCollect(); });
    // Last, so their modal layer lies over everything else on the canvas.
    ModalLayer* panels = BuildPanelsLayer(scene, canvas);
    // The gear and the shop button go into the top panel while their panels go into the layer, so
    // an open panel's veil covers the buttons as well.
    BuildSettings(scene, *panels, topPanel);
    BuildReturnPanel(scene, *panels);
    BuildGemShop(scene, *panels, topPanel);
}

}  // namespace orb
