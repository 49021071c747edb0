/*
 * Checks that painted textures know their size up front and run their paint function on first use,
 * whether that use reads pixels or acquires a renderer texture.
 */
#include <gtest/gtest.h>

#include "SoftwareScreen.h"
#include "platform/render/Texture.h"

namespace orb::test {
namespace {

TEST(Texture, PaintedArtIsPaintedOnceWhenFirstReadOrDrawn) {
    int paintings = 0;
    const auto paint = [&paintings] {
        ++paintings;
        return PixelBuffer(8, 4, Color::red());
    };
    const auto read = Texture::Painted(8, 4, paint, "read");
    const auto drawn = Texture::Painted(8, 4, paint, "drawn");
    EXPECT_EQ(read->width(), 8);
    EXPECT_EQ(read->height(), 4);
    EXPECT_FALSE(read->painted());
    EXPECT_EQ(paintings, 0) << "the size is known without painting";

    EXPECT_EQ(read->pixels().GetPixel(7, 3), Color::red());
    EXPECT_EQ(read->pixels().width(), 8);
    EXPECT_TRUE(read->painted());
    EXPECT_EQ(paintings, 1);

    SoftwareScreen screen(16, 16);
    EXPECT_NE(drawn->Acquire(screen.renderer), nullptr);
    EXPECT_NE(drawn->Acquire(screen.renderer), nullptr);
    // One painting for each of the two textures; the second acquire added none.
    EXPECT_EQ(paintings, 2);
    // Must happen before the screen's destructor destroys this renderer.
    Texture::ReleaseRenderer(screen.renderer);
}

}  // namespace
}  // namespace orb::test
