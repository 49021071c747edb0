#include <gtest/gtest.h>

#include "economy/BallUpgradeable.h"
#include "economy/GameContent.h"
#include "platform/audio/AudioSource.h"
#include "scenario/GameSceneFixture.h"
#include "scene/BallViewTemplate.h"

namespace orb::test {
namespace {

class HeadlessStart : public GameSceneFixture {};

// Procedural art and synthesised music are most of a cold start; a run that never draws or plays pays for
// none of it.
TEST_F(HeadlessStart, PaintsNoFaceAndSynthesisesNoSound) {
    Open(Autoplay());
    StepSeconds(5.0);

    int faces = 0;
    for (BallUpgradeable* ball : GameContent::instance().LoadAll(GameContent::FOLDER_BALLS)) {
        const auto* view = dynamic_cast<const BallViewTemplate*>(ball->viewTemplate());
        ASSERT_NE(view, nullptr) << ball->name();
        for (const Sprite* sprite : {&view->sprite, &view->spriteBlurredLow, &view->spriteBlurredHi}) {
            EXPECT_FALSE(sprite->texture()->painted()) << sprite->texture()->name();
            ++faces;
        }
    }
    EXPECT_GT(faces, 0);
    int clips = 0;
    for (AudioSource* source : scene->FindObjectsOfType<AudioSource>(true)) {
        if (source->clip()) {
            EXPECT_FALSE(source->clip()->synthesised()) << source->clip()->name();
            ++clips;
        }
    }
    EXPECT_GT(clips, 0) << "the music is playing (into the silent output)";
}

}  // namespace
}  // namespace orb::test
