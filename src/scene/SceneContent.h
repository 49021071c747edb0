#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "field/FieldSettings.h"
#include "platform/render/Color.h"
#include "scene/EffectTemplates.h"

namespace orb {

// The look of the arena, as "settings/Arena.json" gives it: the colours and sizes of the board behind the
// field and the interface.
struct ArenaSettings {
    static constexpr const char* FILE = "settings/Arena.json";

    Color background = Color::FromRgba8(24, 26, 44);
    Color floor = Color::FromRgba8(38, 42, 70);
    Color panel = Color::FromRgba8(48, 52, 88);
    // How far the floor plate reaches beyond the field's corners, in world units.
    float rim = 0.12f;
    // How far the field's corners sit inside the panels' inner edges and the screen's sides, in canvas units.
    float fieldMargin = 24.0f;
    // The plate picture: its side and corner radius in pixels, and its pixels per world unit.
    int32_t plateSize = 256;
    float plateCornerRadius = 40.0f;
    float platePixelsPerUnit = 100.0f;

    static std::variant<ArenaSettings, ContentError> Read(const std::string& file, std::string_view text);
};

// The particle effects, as "settings/Effects.json" gives them: the bursts of the tap, of a destroyed circle
// and of the prestige reset's start.
struct EffectSettings {
    static constexpr const char* FILE = "settings/Effects.json";

    std::vector<ParticleBurstSettings> tap;
    std::vector<ParticleBurstSettings> destroy;
    std::vector<ParticleBurstSettings> reset;

    static std::variant<EffectSettings, ContentError> Read(const std::string& file, std::string_view text);
};

// Every content file the game scene is built from, read once before it is built.
struct SceneContent {
    FieldSettings field;
    ArenaSettings arena;
    EffectSettings effects;

    // Reads the three files from the content folder; the first problem stops the read.
    static std::variant<SceneContent, ContentError> Load();
};

}  // namespace orb
