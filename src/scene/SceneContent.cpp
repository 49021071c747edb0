/*
 * Turns the scene's content files into checked settings structs. Load takes the field, the arena
 * and the effects in that order, and an error in one returns at once, so a caller gets either
 * complete content or a single ContentError. Each Read passes its values through one ContentReader
 * with their limits and asks Finish at the end whether anything failed, which is why the separate
 * field reads are not checked. Fields left out of an optional read keep the defaults of the struct
 * they are read into.
 */
#include "scene/SceneContent.h"

#include <cmath>
#include <limits>
#include <optional>

#include "economy/ContentReader.h"
#include "platform/storage/Resources.h"

namespace orb {
namespace {

using Need = ContentReader::Need;

// Full colour for the first part of the life, then fading out.
Gradient FadeOut(Color born, Color late, float holdUntil) {
    // The first list holds the colour keys, the second the alpha keys. Colour shifts from born to
    // late over the whole life, independent of the alpha. With holdUntil 0.6 the alpha is 1 from 0
    // to 0.6 and then falls to 0 at 1; with holdUntil 0 the fall starts at birth.
    return Gradient({{born, 0.0f}, {late, 1.0f}}, {{1.0f, 0.0f}, {1.0f, holdUntil}, {0.0f, 1.0f}});
}

void ReadKey(ContentReader& reader, AnimationCurve& curve) {
    // NaN marks a tangent the file doesn't give. Zero can't serve as the mark, because it is a
    // valid tangent: a flat one.
    constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    float time = 0.0f;
    float value = 0.0f;
    float in = kUnset;
    float out = kUnset;
    reader.Float("time", time, Need::Required, true, 1.0f);
    reader.Float("value", value, Need::Required, true, 100.0f);
    reader.SignedFloat("inTangent", in, Need::Optional, 100.0f);
    reader.SignedFloat("outTangent", out, Need::Optional, 100.0f);
    // A key without tangents is smoothed by the curve itself.
    Keyframe key(time, value);
    if (!std::isnan(in)) {
        key.inTangent = in;
    }
    if (!std::isnan(out)) {
        key.outTangent = out;
    }
    curve.AddKey(key);
}

// Reads one burst in place: main is a reference into burst, so an optional field that is absent
// leaves the burst's own default standing.
void ReadBurst(ContentReader& reader, ParticleBurstSettings& burst) {
    ParticleSystem::MainSettings& main = burst.main;
    reader.Float("duration", main.duration, Need::Required, false, 10.0f);
    reader.Float("startLifetime", main.startLifetime, Need::Required, false, 10.0f);
    reader.Float("startSpeed", main.startSpeed, Need::Required, true, 100.0f);
    reader.Float("startSize", main.startSize, Need::Required, false, 10.0f);
    // maxParticles is not read from the file, so the upper limit is the value the settings struct
    // already carries.
    reader.Int("burstCount", main.burstCount, Need::Required, 1, main.maxParticles);
    reader.Float("lifetimeVariation", main.lifetimeVariation, Need::Optional, true, 1.0f);
    reader.Float("speedVariation", main.speedVariation, Need::Optional, true, 1.0f);
    reader.Float("sizeVariation", main.sizeVariation, Need::Optional, true, 1.0f);
    reader.Float("drag", main.drag, Need::Optional, true, 100.0f);
    reader.Float("shapeRadius", main.shapeRadius, Need::Optional, true, 10.0f);
    reader.ColorText("startColor", main.startColor, Need::Required);
    // These three have no place of their own in the burst; they are gathered here and folded into
    // one gradient below.
    Color fadeFrom = Color::white();
    Color fadeTo = Color::white();
    float holdUntil = 0.0f;
    reader.ColorText("colorFrom", fadeFrom, Need::Required);
    reader.ColorText("colorTo", fadeTo, Need::Required);
    reader.Float("fullUntil", holdUntil, Need::Required, true, 1.0f);
    burst.colorOverLifetime = FadeOut(fadeFrom, fadeTo, holdUntil);
    AnimationCurve size;
    // ReadKey runs for each object of the list and adds its key to the local curve, which is
    // stored in the burst once the list is done.
    reader.Objects("sizeOverLifetime", Need::Required, [&](ContentReader& key) { ReadKey(key, size); });
    burst.sizeOverLifetime = size;
    reader.Int("sortingOrder", burst.sortingOrder, Need::Optional, -1000, 1000);
}

// The error's middle part is empty because the problem concerns the whole file and not one of its
// fields.
std::variant<std::string, ContentError> Text(const char* file) {
    const auto text = Resources::ReadText(file);
    if (!text) {
        return ContentError{file, "", "can't be read"};
    }
    return *text;
}

}  // namespace

std::variant<ArenaSettings, ContentError> ArenaSettings::Read(const std::string& file,
                                                              std::string_view text) {
    ContentReader reader(file, text);
    ArenaSettings arena;
    reader.ColorText("background", arena.background, Need::Required);
    reader.ColorText("floor", arena.floor, Need::Required);
    reader.ColorText("panel", arena.panel, Need::Required);
    reader.Float("rim", arena.rim, Need::Required, true, 1.0f);
    reader.Float("fieldMargin", arena.fieldMargin, Need::Required, true, 200.0f);
    reader.Int("plateSize", arena.plateSize, Need::Required, 16, 1024);
    reader.Float("plateCornerRadius", arena.plateCornerRadius, Need::Required, true, 512.0f);
    reader.Float("platePixelsPerUnit", arena.platePixelsPerUnit, Need::Required, false, 10000.0f);
    // This rule spans two fields, so it is tested only when both were read without error. With
    // plateSize 256 a radius of 128 passes (256 > 256 is false) and 129 fails (258 > 256). The
    // radius's own limit of 512 is half of the largest plate, 1024, so it doesn't cover smaller
    // plates.
    if (reader.ok() && arena.plateCornerRadius * 2.0f > static_cast<float>(arena.plateSize)) {
        reader.Fail("plateCornerRadius", "must be at most half of plateSize");
    }
    // Finish has to come after the check above, so that its failure is reported too.
    if (auto error = reader.Finish()) {
        return *error;
    }
    return arena;
}

std::variant<EffectSettings, ContentError> EffectSettings::Read(const std::string& file,
                                                                std::string_view text) {
    ContentReader reader(file, text);
    EffectSettings effects;
    // Pairs each field name with the list it fills, so the three lists are read by the same code.
    // The pointers lead into effects, which outlives the loop.
    for (auto [field, bursts] : {std::pair{"tap", &effects.tap}, std::pair{"destroy", &effects.destroy},
                                 std::pair{"reset", &effects.reset}}) {
        reader.Objects(field, Need::Required, [bursts](ContentReader& item) {
            // A fresh burst for each item keeps optional values of one item from carrying over to
            // the next.
            ParticleBurstSettings burst;
            ReadBurst(item, burst);
            bursts->push_back(std::move(burst));
        });
    }
    if (auto error = reader.Finish()) {
        return *error;
    }
    return effects;
}

std::variant<SceneContent, ContentError> SceneContent::Load() {
    SceneContent content;
    // FieldSettings loads its own file. The other two are split into Text and Read, so their Read
    // works on text from anywhere and uses the file name only to label errors.
    auto field = FieldSettings::Load();
    if (auto* error = std::get_if<ContentError>(&field)) {
        return *error;
    }
    // The error case has returned above, so this get can't throw.
    content.field = std::get<FieldSettings>(std::move(field));

    auto arenaText = Text(ArenaSettings::FILE);
    if (auto* error = std::get_if<ContentError>(&arenaText)) {
        return *error;
    }
    auto arena = ArenaSettings::Read(ArenaSettings::FILE, std::get<std::string>(arenaText));
    if (auto* error = std::get_if<ContentError>(&arena)) {
        return *error;
    }
    content.arena = std::get<ArenaSettings>(arena);

    auto effectsText = Text(EffectSettings::FILE);
    if (auto* error = std::get_if<ContentError>(&effectsText)) {
        return *error;
    }
    auto effects = EffectSettings::Read(EffectSettings::FILE, std::get<std::string>(effectsText));
    if (auto* error = std::get_if<ContentError>(&effects)) {
        return *error;
    }
    content.effects = std::get<EffectSettings>(std::move(effects));
    return content;
}

}  // namespace orb
