/*
 * Reads the tap's settings from content text into a TouchSettings that starts out with the
 * defaults of UpgradeDef. Optional entries overwrite those defaults, while the picture and the
 * damage growth rules must be present. Problems are gathered by the reader and asked for once, at
 * the end.
 */
#include "economy/TouchSettings.h"

#include "economy/ContentReader.h"

namespace orb {

std::variant<TouchSettings, ContentError> TouchSettings::Read(const std::string& file,
                                                              std::string_view text) {
    using Need = ContentReader::Need;
    ContentReader reader(file, text);
    TouchSettings touch;
    reader.Text("face", touch.face, Need::Required);
    // The tap's base damage and price are whole numbers in its file.
    int32_t damageBase = static_cast<int32_t>(touch.damageBase);
    // The record holds doubles but the reader fills an int32_t, so both values pass through
    // locals. These start from the defaults, so a file without costSpinBase still ends up with 10.
    int32_t costSpinBase = static_cast<int32_t>(touch.costSpinBase);
    reader.Int("damageBase", damageBase, Need::Optional, 1);
    reader.Int("costSpinBase", costSpinBase, Need::Optional, 1);
    touch.damageBase = damageBase;
    touch.costSpinBase = costSpinBase;
    reader.Float("boosterSpeedMultiplier", touch.boosterSpeedMultiplier, Need::Optional);
    reader.Float("boosterSizeMultiplier", touch.boosterSizeMultiplier, Need::Optional);
    reader.Float("boosterPowerMultiplier", touch.boosterPowerMultiplier, Need::Optional);
    reader.Int("boosterSpeedTime", touch.boosterSpeedTime, Need::Optional, 1);
    reader.Int("boosterSizeTime", touch.boosterSizeTime, Need::Optional, 1);
    reader.Int("boosterPowerTime", touch.boosterPowerTime, Need::Optional, 1);
    reader.Float("priceScalingFactor", touch.priceScalingFactor, Need::Optional, true);
    reader.GrowRules("damageGrowRules", touch.damageGrowRules, Need::Required);
    // Nothing above stops at a bad entry, so the record may be half filled here; it is returned
    // only when Finish has no error.
    if (auto error = reader.Finish()) {
        return *error;
    }
    return touch;
}

}  // namespace orb
