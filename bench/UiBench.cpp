/*
 * Measures what the interface adds to a frame, by timing the world alone and then the world with a
 * filled screen over it, both on a software screen of 1080 by 1920. Hud builds its widgets once in
 * the constructor, and its Step changes texts and scroll position before world.Step runs the
 * frame. Both benchmarks run 60 untimed frames first, so that first-time work stays out of the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "platform/render/WorldRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"
#include "platform/widgets/UiRenderer.h"
#include "platform/widgets/VerticalLayoutGroup.h"
#include "ui/format/NumsExt.h"

namespace orb::bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
const Color kNavy = Color::FromRgba8(45, 49, 83);
const Color kGold = Color::FromRgba8(240, 180, 40);

// The interface of a busy screen: 40 labels (10 of them amounts that change every frame while counting),
// 30 panels and buttons, and a scroll list of 12 rows.
struct Hud {
    // The first ten amount labels, the only ones whose text Step rewrites. The pointers do not own
    // the labels, so the scene has to outlive the calls of Step.
    std::vector<Text*> counting;
    ScrollRect* list = nullptr;

    explicit Hud(Scene& scene) {
        Canvas* canvas = UiFactory::ScreenCanvas(scene, "Canvas");
        SceneObject* root = &canvas->sceneObject();
        int labels = 0;
        int images = 0;
        // Three columns of six rows: i = 7 falls in column 1 and row 2, which gives x = 20 + 350 =
        // 370 and y = -20 - 220 = -240.
        for (int i = 0; i < 18; ++i) {
            Image* panel = UiFactory::Panel(scene, "panel", root, kNavy, 24.0f);
            UiFactory::Place(*panel->rectTransform(), {0, 1},
                             {20.0f + (i % 3) * 350.0f, -20.0f - (i / 3) * 110.0f}, {330, 100});
            ++images;
            Text* label =
                UiFactory::Label(scene, "amount", &panel->sceneObject(), "0", 40, Color::white(), true);
            UiFactory::Stretch(*label->rectTransform(), 10);
            ++labels;
            if (counting.size() < 10) {
                counting.push_back(label);
            }
        }
        for (int i = 0; i < 6; ++i) {
            Button* button =
                UiFactory::PillButton(scene, "button", root, kGold, "BUY " + std::to_string(i), 36);
            UiFactory::Place(*button->sceneObject().GetComponent<RectTransform>(), {0, 0},
                             {20.0f + (i % 3) * 350.0f, 1100.0f - (i / 3) * 120.0f}, {330, 100});
            ++images;
            ++labels;
        }
        Image* frame = UiFactory::Panel(scene, "list", root, kNavy, 24.0f);
        UiFactory::Place(*frame->rectTransform(), {0, 0}, {20, 20}, {1040, 800});
        ++images;
        list = frame->sceneObject().AddComponent<ScrollRect>();
        RectTransform* viewport = UiFactory::Element(scene, "viewport", &frame->sceneObject());
        UiFactory::Stretch(*viewport, 10);
        RectTransform* content = UiFactory::Element(scene, "content", &viewport->sceneObject());
        auto* layout = content->sceneObject().AddComponent<VerticalLayoutGroup>();
        layout->setSpacing(12);
        layout->setFitHeightToChildren(true);
        list->setViewport(viewport);
        list->setContent(content);
        // The twelve rows are 150 high, 1,800 in all before spacing, so the content is taller than
        // the frame's 800 and there is something to scroll.
        for (int i = 0; i < 12; ++i) {
            Image* row =
                UiFactory::Panel(scene, "row", &content->sceneObject(), Color::FromRgba8(60, 66, 110), 20);
            row->rectTransform()->setSizeDelta({0, 150});
            ++images;
            Text* name =
                UiFactory::Label(scene, "name", &row->sceneObject(), "Ball " + std::to_string(i), 40);
            UiFactory::Stretch(*name->rectTransform(), 20);
            name->setAlignment(Text::Alignment::MiddleLeft);
            ++labels;
        }
        // Panels, buttons and rows have made 18 + 6 + 12 = 36 labels by now, so four notes bring
        // the number to 40, at y = 1260 to 1290.
        for (; labels < 40; ++labels) {
            Text* note = UiFactory::Label(scene, "note", root, "Power: 1.2K", 30);
            UiFactory::Place(*note->rectTransform(), {1, 0}, {-20, 900.0f + labels * 10.0f}, {300, 40});
        }
        for (; images < 30; ++images) {
            Image* chip = UiFactory::Panel(scene, "chip", root, kGold, 30);
            UiFactory::Place(*chip->rectTransform(), {0, 0}, {20.0f + images * 20.0f, 1300}, {60, 60});
        }
    }
    // The counting amounts move on; the list scrolls a little.
    void Step(int frame, bool counting_) {
        // Once counted, nothing reformats the amounts: texts change only when what they show does.
        for (size_t i = 0; counting_ && i < counting.size(); ++i) {
            // A frame adds 1,000 before the factor, and i sets the labels apart: frame 0 with i =
            // 3 gives 1,003 × 1,234.5 = 1,238,203.5 to shorten.
            const double value = 1000.0 * static_cast<double>(frame + 1) + static_cast<double>(i);
            counting[i]->setText(NumsExt::Shorten(value * 1234.5));
        }
        // The list moves 3 units a frame and starts over near 0 past its end: with a maxScroll of
        // 1,152, frame 400 gives 1,200 mod 1,153 = 47. The added 1 keeps the divisor from being 0
        // when nothing can scroll, where fmod would return NaN.
        list->setScrollPosition(std::fmod(static_cast<float>(frame) * 3.0f, list->maxScroll() + 1.0f));
    }
};

// The world alone, at the same size as the interface frame below: what the interface is measured against.
void BM_UiBareWorldFrame(benchmark::State& state) {
    SoftwareScreen screen(kWidth, kHeight);
    {
        BenchWorld world;
        WorldRenderer renderer(world.scene, screen.sdl);
        renderer.Install();
        for (int i = 0; i < 60; ++i) {
            world.Step();
        }
        for (auto _ : state) {
            world.Step();
        }
    }
}

// The world and the interface over it. Arg 1: a quarter of the labels change every frame; arg 0: the texts
// have stopped changing, and allocs_per_frame must be 0.
void BM_UiFrame(benchmark::State& state) {
    const bool counting = state.range(0) != 0;
    SoftwareScreen screen(kWidth, kHeight);
    {
        BenchWorld world;
        Hud hud(world.scene);
        WorldRenderer renderer(world.scene, screen.sdl);
        UiRenderer ui(world.scene, screen.sdl);
        ui.Install(&renderer);
        // One running frame number serves warm-up and measurement, so the timed loop goes on at 60
        // without a jump in amounts or scroll position. The list scrolls with counting false too,
        // so arg 0 still measures a moving interface.
        int frame = 0;
        for (int i = 0; i < 60; ++i) {
            hud.Step(frame++, counting);
            world.Step();
        }
        const uint64_t allocationsBefore = AllocationCount();
        for (auto _ : state) {
            hud.Step(frame++, counting);
            world.Step();
        }
        state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        // Read once as they stand after the loop, unlike the allocations, which are a difference
        // divided by the frames.
        state.counters["draw_calls"] = ui.drawCalls();
        state.counters["ui_kept"] = ui.keptCount();
        state.counters["picture_paints"] = static_cast<double>(renderer.overlayPaints());
        state.counters["quads"] = ui.quadCount();
    }
}

}  // namespace

BENCHMARK(BM_UiBareWorldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace orb::bench
