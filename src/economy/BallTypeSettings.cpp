/*
 * Turns the text of one ball type's content file into settings, or into an error. Read pulls the
 * fields one by one through a ContentReader, which gathers failures along the way, and adds its
 * own checks on the name and the colour. The outcome is decided once, at the end, when the reader
 * is finished.
 */
#include "economy/BallTypeSettings.h"

#include "economy/ContentReader.h"

namespace orb {
namespace {

using Need = ContentReader::Need;

// Names become storage keys and the integer table's file divides its keys from its values with "-dict-".
bool UsableAsKey(const std::string& name) {
    for (const char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == ' ' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    // Needs its own test because each character of the divider is allowed by itself: "a-dict-b"
    // passes the loop and is refused here, while "a-dict" is accepted.
    return name.find("-dict-") == std::string::npos;
}

bool IsColor(const std::string& color) {
    // The length is tested first, so color[0] is never read from an empty string. "#1aF09c"
    // passes; the short form "#FFF" and a form with alpha digits don't.
    if (color.size() != 7 || color[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < color.size(); ++i) {
        const char c = color[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::variant<BallTypeSettings, ContentError> BallTypeSettings::Read(const std::string& file,
                                                                    std::string_view text) {
    ContentReader reader(file, text);
    BallTypeSettings ball;
    reader.Text("name", ball.name, Need::Required);
    // Checked only while the reader has no failure, so a name that could not be read isn't also
    // blamed for its characters.
    if (reader.ok() && !UsableAsKey(ball.name)) {
        reader.Fail("name", "may hold only letters, digits, spaces, '_' and '-'");
    }
    reader.Text("face", ball.face, Need::Required);
    reader.Text("color", ball.color, Need::Optional);
    // The field is optional but the check isn't: a colour left at its default has to have the
    // #RRGGBB form as well.
    if (reader.ok() && !IsColor(ball.color)) {
        reader.Fail("color", "must be a colour written as #RRGGBB");
    }
    reader.Number("damageBase", ball.damageBase, Need::Optional, false, kDamageBaseMax);
    reader.Number("costSpinBase", ball.costSpinBase, Need::Optional, false, kCostSpinBaseMax);
    reader.Float("speed", ball.speed, Need::Optional, false, kSpeedMax);
    reader.Bool("isPrestige", ball.isPrestige, Need::Optional);
    reader.Float("priceScalingFactor", ball.priceScalingFactor, Need::Optional, true);
    reader.GrowRules("damageGrowRules", ball.damageGrowRules, Need::Required);
    reader.Float("boosterSpeedMultiplier", ball.boosterSpeedMultiplier, Need::Optional);
    reader.Float("boosterSizeMultiplier", ball.boosterSizeMultiplier, Need::Optional);
    reader.Float("boosterPowerMultiplier", ball.boosterPowerMultiplier, Need::Optional);
    reader.Int("boosterSpeedTime", ball.boosterSpeedTime, Need::Optional, 1);
    reader.Int("boosterSizeTime", ball.boosterSizeTime, Need::Optional, 1);
    reader.Int("boosterPowerTime", ball.boosterPowerTime, Need::Optional, 1);
    reader.Int("levelRequired", ball.levelRequired, Need::Optional, 0);
    // Has to follow the last field and check, since failures surface only here. On an error the
    // partly filled settings are dropped, so the caller gets either a complete ball type or the
    // error.
    if (auto error = reader.Finish()) {
        return *error;
    }
    return ball;
}

}  // namespace orb
