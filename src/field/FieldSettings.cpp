/*
 * Turns the field's JSON text into settings or into one error that names the problem. Load fetches
 * the text from the content folder and hands it to Read, which checks each number against its
 * limits.
 */
#include "field/FieldSettings.h"

#include "economy/ContentReader.h"
#include "platform/storage/Resources.h"

namespace orb {

std::variant<FieldSettings, ContentError> FieldSettings::Read(const std::string& file,
                                                              std::string_view text) {
    using Need = ContentReader::Need;
    ContentReader reader(file, text);
    FieldSettings settings;
    reader.Int("circleHealthBase", settings.circleHealthBase, Need::Required, 1);
    reader.GrowRules("circleGrowRules", settings.circleGrowRules, Need::Required);
    reader.Float("circleOffset", settings.circleOffset, Need::Required, true, kCircleOffsetMax);
    reader.Point("handPoint", settings.handPoint, Need::Required, kHandPointLimit);
    reader.Int("minBalls", settings.minBalls, Need::Optional, 1, kBallsMax);
    reader.Int("maxBalls", settings.maxBalls, Need::Optional, 1, kBallsMax);
    reader.Float("borderOffset", settings.borderOffset, Need::Optional, true, kBorderOffsetMax);
    reader.Float("circleSpawnRandomOffset", settings.circleSpawnRandomOffset, Need::Optional, true,
                 kSpawnRandomOffsetMax);
    // Checked only once the fields themselves have read well. A file that gives minBalls as 16 and
    // leaves out maxBalls fails here, because maxBalls keeps its default of 15.
    if (reader.ok() && settings.maxBalls < settings.minBalls) {
        reader.Fail("maxBalls", "must not be below minBalls");
    }
    if (auto error = reader.Finish()) {
        return *error;
    }
    return settings;
}

std::variant<FieldSettings, ContentError> FieldSettings::Load() {
    const auto text = Resources::ReadText(FILE);
    if (!text) {
        // The empty field name marks a problem with the whole file.
        return ContentError{FILE, "", "can't be read"};
    }
    return Read(FILE, *text);
}

}  // namespace orb
