/*
 * Starts the game on a test world and checks what the title screen leaves behind: the brides'
 * default outfits, the sound button and the way on to the player selection. The outfit tests read
 * the static bride records, which the start fills or restores from the device store. Each test
 * builds its own world, and any static it changes is set after that, since building a world resets
 * the game's state.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "codeIgniter.h"
#include "com/data/Repository.h"
#include "com/screens/introScreen.h"
#include "com/sounds/FxSound.h"
#include "com/utils/PlayerData.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/core/bitmap_data.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/sprite.h"
#include "runtime/render/display_path.h"
#include "runtime/time/tween.h"

using com::data::BrideRecord;
using com::data::Repository;

namespace {

// Gives -1 both for a missing key and for a value that isn't an int. A result of 0 therefore means
// that a zero is really stored.
int item(const BrideRecord& record, const std::string& key) {
    auto it = record.find(key);
    if (it == record.end()) return -1;
    const int* n = std::get_if<int>(&it->second);
    return n ? *n : -1;
}

TEST(FirstRunOutfits, EveryBrideGetsHerRowAndZeroEverywhereElse) {
    gametest::GameWorld world;
    const BrideRecord& bride2 = Repository::PERS2;
    // Only the non-zero items are listed. The loops below expect 0 for each key that isn't here,
    // so a key missing from the record fails with -1.
    const std::map<std::string, int> worn = {{"eyesB", 5},    {"hair", 1},     {"dress", 3},        {"earrings", 5},
                                             {"necklace", 5}, {"eyebrows", 4}, {"bouquet", 1},      {"veil", 5},
                                             {"shoes", 2},    {"gloves", 1},   {"hairAccessory", 1}};
    for (const std::string& key : Repository::COMMON_ELEMENTS) {
        auto it = worn.find(key);
        EXPECT_EQ(item(bride2, key), it == worn.end() ? 0 : it->second) << key;
    }
    for (const std::string& key : Repository::PERS_ARRAY2) {
        auto it = worn.find(key);
        EXPECT_EQ(item(bride2, key), it == worn.end() ? 0 : it->second) << key;
    }
    EXPECT_EQ(std::get<bool>(bride2.at("dressedDefault")), true);
    // One item from each of the other two brides shows that they get rows of their own.
    EXPECT_EQ(item(Repository::PERS1, "hair"), 3);
    EXPECT_EQ(item(Repository::PERS3, "dress"), 4);
    EXPECT_FALSE(Repository::firstSetup);
}

TEST(FirstRunOutfits, ASavedBrideKeepsHerStoredRecord) {
    auto device = std::make_shared<rt::MemoryStoreBackend>();
    {
        // The registry and the player are gone before the world starts, so the device's store is
        // the only way the saved bride can reach it.
        rt::StoreRegistry stores(device);
        com::utils::PlayerData player;
        player.setPlayerCookieData(stores);
        rt::BitmapData picture(4, 2, true, 0xFF336699);
        player.bmd3 = com::utils::SnapshotBlock::encode(picture);
        player.pers3 = {{"dress", 2}, {"hair", 7}, {"dressedDefault", false}};
        // Only the picture is named here, yet the checks after the start expect the values of
        // pers3 as well.
        player.saveData("bmd3");
    }
    gametest::GameWorld world({.device = device});
    EXPECT_EQ(item(Repository::PERS3, "dress"), 2);
    EXPECT_EQ(item(Repository::PERS3, "hair"), 7);
    EXPECT_EQ(item(Repository::PERS3, "veil"), -1) << "nothing is added to a saved bride";
    EXPECT_FALSE(std::get<bool>(Repository::PERS3.at("dressedDefault")));
    // The stored block has to come back as a decoded bitmap under this key; std::get throws if the
    // record holds another type.
    auto picture = std::get<rt::BitmapDataPtr>(Repository::PERS3.at("bmd"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(item(Repository::PERS1, "dress"), 5);
    EXPECT_EQ(item(Repository::PERS2, "dress"), 3);
}

TEST(FirstRunOutfits, ATitleScreenShownAgainChangesNoRecord) {
    gametest::GameWorld world;
    // 9 differs from the default of 5, so filling the record a second time would show.
    Repository::PERS1["dress"] = 9;
    Repository::PERS2.erase("dressedDefault");
    world.controller().addIntroScreen();
    EXPECT_EQ(item(Repository::PERS1, "dress"), 9);
    EXPECT_EQ(item(Repository::PERS2, "hair"), 1);
    EXPECT_TRUE(Repository::PERS2.contains("dressedDefault")) << "the flag alone comes back for unsaved brides";
}

TEST(FirstRunOutfits, SetupDefaultIgnoresOtherBrides) {
    gametest::GameWorld world;
    // These are copies and not references, so they keep the values from before the calls.
    BrideRecord before1 = Repository::PERS1, before2 = Repository::PERS2, before3 = Repository::PERS3;
    auto title = std::dynamic_pointer_cast<com::screens::introScreen>(world.controller().currentScreen());
    ASSERT_TRUE(title);
    // 0 and 4 lie just outside the bride numbers 1 to 3.
    title->setupDefault(0);
    title->setupDefault(4);
    EXPECT_EQ(Repository::PERS1, before1);
    EXPECT_EQ(Repository::PERS2, before2);
    EXPECT_EQ(Repository::PERS3, before3);
}

TEST(TitleScreen, SoundButtonTogglesBothVolumesAndItsFrame) {
    gametest::GameWorld world;
    world.frames(1);
    auto button = std::dynamic_pointer_cast<rt::MovieClip>(rt::findByPath(*world.stage, "introScreen/soundBtn"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentFrame(), 1);
    ASSERT_TRUE(world.tapOn("introScreen/soundBtn"));
    EXPECT_EQ(Repository::FX_VOLUME, 0);
    EXPECT_EQ(Repository::MUSIC_VOLUME, 0);
    EXPECT_EQ(button->currentFrame(), 2);
    // The tune plays on the effects player, so its channel follows the effects volume and returns
    // to 1, not to the music's 0.3.
    auto music = com::sounds::FxSound::player().channel("gameSoundMp3");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->transform().volume, 0);
    ASSERT_TRUE(world.tapOn("introScreen/soundBtn"));
    EXPECT_EQ(Repository::FX_VOLUME, 1);
    EXPECT_DOUBLE_EQ(Repository::MUSIC_VOLUME, 0.3);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_EQ(music->transform().volume, 1);
}

TEST(TitleScreen, WithSoundOffItShowsTheCrossedSpeaker) {
    gametest::GameWorld world;
    // The volume is set before a second title screen is made, because the first one was built with
    // the sound on.
    Repository::FX_VOLUME = 0;
    world.controller().addIntroScreen();
    auto title = std::dynamic_pointer_cast<rt::MovieClip>(world.controller().currentScreen());
    ASSERT_TRUE(title);
    auto button = title->getChildByNameAs<rt::MovieClip>("soundBtn");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentFrame(), 2);
}

TEST(TitleScreen, PlayStopsEveryTweenOnceTheCurtainHasClosed) {
    gametest::GameWorld world;
    world.frames(1);
    // The sprite belongs to no screen, so removing the title can't end its tween. With completed
    // still 0, the tween was stopped and did not run out.
    auto target = std::make_shared<rt::Sprite>();
    int completed = 0;
    rt::Tween::to(target, 10, {{"x", 500}}, {.onComplete = [&] { ++completed; }});
    ASSERT_TRUE(world.tapOn("introScreen/playBtn"));
    // At frame 20 the curtain is still closing and the tween lives; 13 frames later the screen has
    // changed and the tween is gone.
    world.frames(20);
    EXPECT_TRUE(rt::TweenEngine::main().isTweening(target.get()));
    world.frames(13);
    EXPECT_EQ(world.screenClass(), "playerSelectScreen");
    EXPECT_FALSE(rt::TweenEngine::main().isTweening(target.get()));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.controller().numChildren(), 1);
}

}  // namespace
