// Checks over the shipped facial and spa art against their step tables: every
// tool on one page with its tip and its check mark there, the creams, the
// star, the treatment objects, the eyes' timeline and the sounds the engine plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedArtWorld.h"
#include "com/data/Repository.h"
#include "com/screens/ToolSlider.h"
#include "runtime/core/movie_clip.h"

namespace {

using com::data::Repository;
using com::data::StepRow;
using com::screens::ToolSlider;

// One run of the suite: the symbol to create and the step table it must satisfy. The table is a
// static member of Repository and is pointed to, not owned.
struct ScreenArt {
    const char* symbol;
    const std::vector<StepRow>* steps;
};

class TreatmentArt : public ShippedArtWorld, public ::testing::WithParamInterface<ScreenArt> {
protected:
    void SetUp() override {
        // The base set-up comes first, as the screen is created from the art it prepares. A failed
        // ASSERT here keeps the test body from running with a null screen or slider.
        ShippedArtWorld::SetUp();
        screen = com::utils::Assets::createAs<rt::MovieClip>(GetParam().symbol);
        ASSERT_TRUE(screen);
        slider = screen->getChildByNameAs<ToolSlider>("mySlider");
        ASSERT_TRUE(slider);
    }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const {
        return screen->getChildByNameAs<rt::MovieClip>(name);
    }

    std::shared_ptr<rt::MovieClip> screen;
    std::shared_ptr<ToolSlider> slider;
};

TEST_P(TreatmentArt, EveryToolLiesOnOnePageWithItsTipAndCheckMark) {
    EXPECT_EQ(slider->maxSteps, 5);
    EXPECT_EQ(slider->page(1)->x(), 360);
    EXPECT_EQ(slider->page(1)->y(), 1150);
    for (const StepRow& row : *GetParam().steps) {
        SCOPED_TRACE(row.nume);
        // Absence from one page is normal and skipped, so a tool missing everywhere would pass the
        // inner checks unseen. The count exposes that, as well as a tool placed on two pages.
        int pages = 0;
        // Pages are numbered from 1 up to and including maxSteps.
        for (int n = 1; n <= slider->maxSteps; ++n) {
            auto button = slider->page(n)->getChildByNameAs<rt::MovieClip>(row.nume + "Btn");
            if (!button) continue;
            ++pages;
            EXPECT_FALSE(button->mouseChildren()) << "a tap names the tool itself";
            EXPECT_TRUE(button->getChildByName("hitZone"));
            EXPECT_TRUE(slider->page(n)->getChildByName(row.nume + "Bifa")) << "its check mark on its page";
            if (row.animDraged) {
                auto anim = button->getChildByNameAs<rt::MovieClip>("anim");
                ASSERT_TRUE(anim);
                // Frame 1 is the rest pose and work starts at frame 2, so three frames leave at
                // least two to alternate between.
                EXPECT_GE(anim->totalFrames(), 3);
            }
        }
        EXPECT_EQ(pages, 1);
        // The animation type decides which extra objects the screen must hold, all named after the
        // tool: types 1 and 2 need a cream clip, type 6 a clip with the bare name and a second
        // object ending in Remove.
        if (row.animationType == 1 || row.animationType == 2) {
            auto cream = clip(row.nume + "Mask");
            ASSERT_TRUE(cream);
            EXPECT_EQ(cream->totalFrames(), 3) << "one frame per bride";
        }
        if (row.animationType == 6) {
            EXPECT_TRUE(clip(row.nume));
            EXPECT_TRUE(screen->getChildByName(row.nume + "Remove"));
        }
        if (row.specialAnimation == "removeObject") {
            // Type 3 uses a different name: a row called "abc" needs abcRemove1 with type 3 and
            // abc1 with the others.
            const std::string objects = row.animationType == 3 ? row.nume + "Remove1" : row.nume + "1";
            EXPECT_TRUE(screen->getChildByName(objects));
        }
    }
}

TEST_P(TreatmentArt, TheScreenHoldsWhatTheEngineReachesByName) {
    for (const char* name : {"maskHolder_mc", "soundHolder", "eyes", "mySlider", "moreGamesBtn", "menuButoane"})
        EXPECT_TRUE(screen->getChildByName(name)) << name;
    // Later children are drawn over earlier ones, so the transition has to be last to cover
    // everything, with the menu buttons just beneath it.
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1)->name(), "tranzition_mc");
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 2)->name(), "menuButoane");
    EXPECT_TRUE(art().hasSymbol("maskBubbleDot"));
    // For the numbered voices, number 1 is the one that must exist, since counting starts there
    // and returns there.
    for (const char* played : {"voicemask1", "facial1", "cremaMp3", "dusMp3", "liliacMp3", "cosMp3", "shadowCosMp3",
                               "pensetaMp3", "clingMp3"})
        EXPECT_TRUE(art().soundFile(played)) << played;
}

TEST_P(TreatmentArt, TheEyesCloseFromTwoStopAtFiveAndOpenFromSixBackToOne) {
    auto ochi = clip("eyes")->getChildByNameAs<rt::MovieClip>("ochi");
    ASSERT_TRUE(ochi);
    EXPECT_EQ(ochi->totalFrames(), 9);
    // Closing takes three steps, from 2 to 5, where the clip has to stop.
    ochi->gotoAndPlay(2);
    for (int i = 0; i < 12; ++i) ochi->advanceFrame();
    EXPECT_EQ(ochi->currentFrame(), 5);
    // Opening runs through 7, 8 and 9 and wraps to 1 on the fourth step. A clip that did not stop
    // there would be on frame 9 after twelve steps.
    ochi->gotoAndPlay(6);
    for (int i = 0; i < 12; ++i) ochi->advanceFrame();
    EXPECT_EQ(ochi->currentFrame(), 1);
    EXPECT_FALSE(ochi->isPlaying());
}

TEST_P(TreatmentArt, WorkingAnimationsLoopOverTheirWorkingFrames) {
    for (const StepRow& row : *GetParam().steps) {
        if (!row.animDraged) continue;
        for (int n = 1; n <= slider->maxSteps; ++n) {
            auto button = slider->page(n)->getChildByNameAs<rt::MovieClip>(row.nume + "Btn");
            if (!button) continue;
            auto anim = button->getChildByNameAs<rt::MovieClip>("anim");
            ASSERT_TRUE(anim) << row.nume;
            anim->gotoAndPlay(2);
            // Three times the frame count passes the end of the timeline more than once. With
            // three frames the clip has to go 3, 2, 3, 2; a plain wrap would show frame 1 and drop
            // the tool into its rest pose in mid-use.
            for (int i = 0; i < 3 * anim->totalFrames(); ++i) {
                anim->advanceFrame();
                EXPECT_GE(anim->currentFrame(), 2) << row.nume << " fell back to its rest";
            }
        }
    }
}

// Runs every test above once for each screen. The symbol becomes the suffix of the test name, so
// it may hold only letters, digits and underscores and must differ between entries.
INSTANTIATE_TEST_SUITE_P(Screens, TreatmentArt,
                         ::testing::Values(ScreenArt{"cleanupScreen", &Repository::cleanupSteps},
                                           ScreenArt{"spaScreen", &Repository::spaSteps}),
                         [](const auto& param) { return std::string(param.param.symbol); });

}  // namespace
