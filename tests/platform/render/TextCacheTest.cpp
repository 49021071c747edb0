/*
 * Checks that the text cache rasterises a string once per font size, drops the least recently used
 * entry when full and survives a missing font. Pointer equality shows that an entry was reused,
 * and the render count shows how much rasterising took place.
 */
#include <gtest/gtest.h>

#include "SoftwareScreen.h"
#include "platform/log/Log.h"
#include "platform/render/TextCache.h"

namespace orb::test {
namespace {

class TextCacheTest : public testing::Test {
  protected:
    // Cache objects are locals of the test bodies, so they are gone before this screen destroys
    // its renderer.
    SoftwareScreen screen{64, 64};
};

TEST_F(TextCacheTest, RendersEachStringAndSizeOnceAndFindsItAgainThroughAHandle) {
    TextCache cache(screen.renderer, {});
    ASSERT_TRUE(cache.fontLoaded());
    TextCache::Handle handle;
    const TextCache::Image* first = cache.Get("1.5K", 40, &handle);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->width, first->height);  // four glyphs side by side
    EXPECT_GE(first->height, 40);
    EXPECT_EQ(cache.Get("1.5K", 40, &handle), first);
    EXPECT_EQ(cache.Get("1.5K", 40), first);  // another caller, no handle, same entry
    EXPECT_EQ(cache.renderCount(), 1);

    // The handle still refers to the entry of size 40, so the size has to be part of the match.
    const TextCache::Image* bigger = cache.Get("1.5K", 80, &handle);
    ASSERT_NE(bigger, nullptr);
    EXPECT_GT(bigger->height, first->height);
    EXPECT_EQ(cache.renderCount(), 2);
    EXPECT_EQ(cache.Get("", 40), nullptr);
}

TEST_F(TextCacheTest, AFullCacheDropsTheLeastRecentlyUsedString) {
    TextCache cache(screen.renderer, {TextCache::kDefaultFontPath, 2});
    cache.Get("a", 20);
    cache.Get("b", 20);
    cache.Get("a", 20);  // b is now the oldest
    // With room for two, c pushes out b and leaves a and c. Reading those two costs no render, and
    // reading b again is the fourth.
    cache.Get("c", 20);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.renderCount(), 3);
    cache.Get("a", 20);
    cache.Get("c", 20);
    EXPECT_EQ(cache.renderCount(), 3);
    cache.Get("b", 20);
    EXPECT_EQ(cache.renderCount(), 4);
    EXPECT_EQ(cache.size(), 2);
}

TEST_F(TextCacheTest, AHandleToAnEvictedEntryIsNotTrusted) {
    TextCache cache(screen.renderer, {TextCache::kDefaultFontPath, 1});
    TextCache::Handle handle;
    // The width is copied at once because the next string takes over the only entry.
    const int hundredWidth = cache.Get("100", 20, &handle)->width;
    const int ninetyNineWidth = cache.Get("99", 20)->width;  // takes the only slot
    ASSERT_GT(hundredWidth, ninetyNineWidth);
    // The handle was filled for an entry that has since been replaced by 99. A wrong hit would
    // return the narrower picture, so the width tells the two apart.
    const TextCache::Image* again = cache.Get("100", 20, &handle);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width, hundredWidth);
    EXPECT_EQ(cache.renderCount(), 3);
}

TEST_F(TextCacheTest, AMissingFontIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    TextCache cache(screen.renderer, {"/nonexistent/font.ttf", 8});
    EXPECT_FALSE(cache.fontLoaded());
    EXPECT_EQ(cache.Get("12", 20), nullptr);
    EXPECT_EQ(cache.Get("12", 20), nullptr);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace orb::test
