/*
 * Exercises two saved stores, one for the player's flags and brides and one for the item counts
 * per category, over a backend kept in memory. A test usually seeds the backend, opens a fresh
 * registry as a new run, lets PlayerData or elementsCookie read it, and then compares both the
 * fields in memory and the contents of the backend. The reading call also writes: it fills in
 * missing keys with first-run values and replaces some unusable ones. It has to come before any
 * save, because saving without an open store is logged and dropped.
 */
#include <gtest/gtest.h>

#include "com/utils/PlayerData.h"
#include "com/utils/elementsCookie.h"
#include "runtime/core/log.h"

using com::utils::elementsCookie;
using com::utils::PlayerData;
using rt::Value;

namespace {

// Each run opens the stores afresh over the same saved state, as a restart does.
class StoreRuns : public ::testing::Test {
protected:
    // All registries of one test share this backend, so it is what survives from one run to the
    // next.
    std::shared_ptr<rt::MemoryStoreBackend> device = std::make_shared<rt::MemoryStoreBackend>();
    rt::StoreRegistry newRun() { return rt::StoreRegistry(device); }

    void saveOnDevice(const std::string& store, const Value::Map& contents) {
        std::string error;
        ASSERT_TRUE(device->save(store, contents, error));
    }
    // Reads from the backend directly, past the registry and the objects under test, so it shows
    // what was really saved.
    Value::Map onDevice(const std::string& store) { return device->load(store); }
};

// The keys are compared letter for letter with what the code under test stores, so their spelling
// has to stay as it is.
const Value::Map kFirstRunFlags = {
    {"firstVersion", true},      {"cleanupUnloacked", true}, {"spaUnloacked", false},
    {"dressupUnloacked", false}, {"makeupUnloacked", false}, {"tiaraMakerUnloacked", false},
};

// There are 23 categories, and 23 * 5 gives the first-run total of 115. The order matters too: it
// is compared with myElements and with the logged list.
const std::vector<std::string> kCategories = {
    "eyesA",      "lipsA",    "eyelashesA", "eyesB",    "lipsB",   "eyelashesB", "eyesC",        "lipsC",
    "eyelashesC", "earrings", "hair",       "necklace", "bouquet", "bag",        "eyeshadow",    "eyebrows",
    "blush",      "overtop",  "dress",      "gloves",   "shoes",   "veil",       "hairAccessory"};

}  // namespace

TEST_F(StoreRuns, FirstRunWritesTheSixFlagsAndNoBride) {
    rt::LogCapture log;
    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);

    // Comparing the whole map also proves that no bride key was written.
    EXPECT_EQ(onDevice("lirabelle"), kFirstRunFlags);
    EXPECT_TRUE(player.firstVersion);
    EXPECT_TRUE(player.cleanupUnloacked);
    EXPECT_FALSE(player.makeupUnloacked);
    EXPECT_FALSE(player.bmd1 || player.bmd2 || player.bmd3);
    EXPECT_TRUE(player.pers2.empty());
    EXPECT_TRUE(log.contains("Player data written to disk"));
}

TEST_F(StoreRuns, LaterRunReadsStoredValuesAndAddsOnlyMissingKeys) {
    Value::Map before = kFirstRunFlags;
    before.erase("tiaraMakerUnloacked");
    before["spaUnloacked"] = true;
    before["bmd2"] = Value::Bytes{1, 2, 3};
    // A stored 0 and a stored false have to survive reading; they are values, not missing entries.
    before["pers2"] = Value::Map{{"hair", 4}, {"lipsB", 0}, {"dressedDefault", false}};
    saveOnDevice("lirabelle", before);

    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);

    // The missing flag is the one permitted change. The stored spaUnloacked stays true although
    // its first-run value is false.
    Value::Map expected = before;
    expected["tiaraMakerUnloacked"] = false;
    EXPECT_EQ(onDevice("lirabelle"), expected);
    EXPECT_TRUE(player.spaUnloacked);
    EXPECT_FALSE(player.bmd1);
    ASSERT_TRUE(player.bmd2);
    EXPECT_EQ(*player.bmd2, (Value::Bytes{1, 2, 3}));
    EXPECT_EQ(player.pers2, (com::data::BrideRecord{{"hair", 4}, {"lipsB", 0}, {"dressedDefault", false}}));
}

TEST_F(StoreRuns, SavingBrideTwoWritesHerBlockAndRecordOnly) {
    Value::Map before = kFirstRunFlags;
    before["bmd1"] = Value::Bytes{9, 9};
    before["pers1"] = Value::Map{{"hair", 3}};
    saveOnDevice("lirabelle", before);
    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);

    player.bmd2 = Value::Bytes{7, 7, 7};
    player.pers2 = {{"eyesB", 5}, {"lipsB", 0}, {"dressedDefault", true}};
    player.pers1 = {{"hair", 1}};  // changed in memory, not saved
    // The key of the picture block also selects the record with the same number, so this one call
    // saves bmd2 and pers2 together.
    player.saveData("bmd2");

    Value::Map expected = before;
    expected["bmd2"] = Value::Bytes{7, 7, 7};
    expected["pers2"] = Value::Map{{"eyesB", 5}, {"lipsB", 0}, {"dressedDefault", true}};
    EXPECT_EQ(onDevice("lirabelle"), expected);

    PlayerData nextRun;
    auto later = newRun();
    nextRun.setPlayerCookieData(later);
    // The first bride comes back with hair 3, the stored value, because the 1 set in memory was
    // never saved.
    EXPECT_EQ(*nextRun.bmd1, (Value::Bytes{9, 9}));
    EXPECT_EQ(nextRun.pers1, (com::data::BrideRecord{{"hair", 3}}));
    EXPECT_FALSE(nextRun.bmd3);
}

TEST_F(StoreRuns, OtherKeyNamesSaveNothing) {
    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);
    player.pers3 = {{"hair", 2}};
    // Neither name is one of the bride blocks, so the call must not add a key, nor carry the
    // changed pers3 along.
    player.saveData("bmd4");
    player.saveData("volume");
    EXPECT_EQ(onDevice("lirabelle"), kFirstRunFlags);
}

TEST_F(StoreRuns, DamagedPlayerStoreIsLoggedAndReadAsFarAsItMakesSense) {
    Value::Map before = kFirstRunFlags;
    before["firstVersion"] = "yes";
    before["bmd1"] = 12;
    before["bmd2"] = Value::Bytes{1};
    // Usable entries are kept one by one: hair stays, the text for dress is dropped, and so is
    // veil, since 2^40 does not fit a 32-bit int.
    before["pers2"] = Value::Map{{"hair", 2}, {"dress", "blue"}, {"veil", int64_t(1) << 40}};
    before["bmd3"] = Value::Bytes{2};
    before["pers3"] = Value::List{1, 2};
    saveOnDevice("lirabelle", before);

    rt::LogCapture log;
    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);

    EXPECT_TRUE(player.firstVersion);
    // The unusable flag is not just ignored but overwritten on the device with its first-run
    // value.
    EXPECT_EQ(onDevice("lirabelle")["firstVersion"], Value(true));
    EXPECT_FALSE(player.bmd1);
    EXPECT_EQ(player.pers2, (com::data::BrideRecord{{"hair", 2}}));
    // A picture block and its record are judged separately: bmd3 is kept although pers3 is a list
    // and reads as empty.
    ASSERT_TRUE(player.bmd3);
    EXPECT_TRUE(player.pers3.empty());
    int errors = 0;
    // starts_with yields a bool, which adds 1 for an error line and 0 for another line.
    for (const auto& line : log.lines()) errors += line.starts_with("ERROR: ");
    EXPECT_EQ(errors, 5) << "firstVersion, bmd1, pers2 dress, pers2 veil, pers3";
}

TEST_F(StoreRuns, RefusedWriteKeepsTheFieldsAndTheDeviceAsItWas) {
    saveOnDevice("lirabelle", kFirstRunFlags);
    auto stores = newRun();
    PlayerData player;
    player.setPlayerCookieData(stores);
    // Writes are refused after the stores have been read, so the failure belongs to saveData
    // alone.
    device->refuseWrites(true);
    rt::LogCapture log;

    player.bmd1 = Value::Bytes{5};
    player.saveData("bmd1");

    // A failed save leaves the new picture in memory, so it is not lost for the current run.
    EXPECT_TRUE(player.bmd1);
    EXPECT_EQ(onDevice("lirabelle"), kFirstRunFlags);
    EXPECT_TRUE(log.contains("Player data not saved"));
}

TEST_F(StoreRuns, ItemLevelFirstRunGivesFiveOfEachCategoryAndTotal115) {
    rt::LogCapture log;
    auto stores = newRun();
    elementsCookie items;
    items.setCookies(stores);

    EXPECT_EQ(items.myElements, kCategories);
    Value::Map expected = {{"totalUnblockedPrizes", 115}};
    for (const auto& c : kCategories) expected[c] = 5;
    EXPECT_EQ(onDevice("lirabelle-quen-store"), expected);
    EXPECT_EQ(items.totalUnblockedPrizes, 115);
    std::string list;
    for (const auto& c : kCategories) list += (list.empty() ? "" : ",") + c;
    // Comparing all lines at once fixes their order and shows that a first run logs nothing else,
    // errors included.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"myElements " + list, "Player Level: 115"}));
}

TEST_F(StoreRuns, ItemLevelStoreWithCountsButNoTotalAddsStoredAndNewCounts) {
    saveOnDevice("lirabelle-quen-store", {{"hair", 7}, {"eyesA", 6}, {"veil", 0}});
    auto stores = newRun();
    elementsCookie items;
    items.setCookies(stores);

    Value::Map saved = onDevice("lirabelle-quen-store");
    EXPECT_EQ(saved["hair"], Value(7));
    EXPECT_EQ(saved["eyesA"], Value(6));
    EXPECT_EQ(saved["veil"], Value(0));
    EXPECT_EQ(saved["dress"], Value(5));
    EXPECT_EQ(saved.size(), 24u);
    // The three stored counts give 13 and the 20 missing categories give 5 each, 113 in all. A
    // stored 0 for veil counts as present and is not raised to 5. The 24 keys are the 23
    // categories and the total.
    EXPECT_EQ(items.totalUnblockedPrizes, 7 + 6 + 0 + 20 * 5);
    EXPECT_EQ(saved["totalUnblockedPrizes"], Value(113));
}

TEST_F(StoreRuns, ItemLevelStoreWithATotalIsLeftAsItIs) {
    // A stored total is enough to skip the counting: the other 22 categories are not added, and
    // 120 is taken as it stands although hair is the one count present.
    const Value::Map before = {{"totalUnblockedPrizes", 120}, {"hair", 9}};
    saveOnDevice("lirabelle-quen-store", before);
    auto stores = newRun();
    elementsCookie items;
    items.setCookies(stores);
    EXPECT_EQ(onDevice("lirabelle-quen-store"), before);
    EXPECT_EQ(items.totalUnblockedPrizes, 120);
}

TEST_F(StoreRuns, ItemLevelSaveReachesTheNextRun) {
    {
        auto stores = newRun();
        elementsCookie items;
        items.setCookies(stores);
        items.saveData("veil", 6);
        // The count and the total are saved by separate calls, and the next run takes the total
        // from its own key.
        items.saveData("totalUnblockedPrizes", 116);
    }
    auto stores = newRun();
    elementsCookie items;
    items.setCookies(stores);
    EXPECT_EQ(items.totalUnblockedPrizes, 116);
    EXPECT_EQ(items.playerCookieData->get("veil"), Value(6));
}

TEST_F(StoreRuns, ItemLevelStoreWithUnusableValuesIsCountedAgain) {
    saveOnDevice(
        "lirabelle-quen-store",
        {{"totalUnblockedPrizes", "many"}, {"hair", Value::Map{}}, {"dress", 2147483647}, {"veil", 2147483647}});
    rt::LogCapture log;
    auto stores = newRun();
    elementsCookie items;
    items.setCookies(stores);

    EXPECT_EQ(items.playerCookieData->get("hair"), Value(5));
    // Dress and veil are valid numbers and stay in the sum, with 21 categories at 5 beside them.
    // The true sum of 4294967399 does not fit, and 32-bit wrapping would have turned it into 103.
    EXPECT_EQ(items.totalUnblockedPrizes, 2147483647);  // capped, not wrapped
    EXPECT_TRUE(log.contains("ERROR: item-level store \"totalUnblockedPrizes\" is not a number; counted again"));
    EXPECT_TRUE(log.contains("ERROR: item-level store \"hair\" is not a number; first-run value written"));
}

TEST_F(StoreRuns, WritesBeforeTheStoresAreOpenAreLoggedNotFollowed) {
    rt::LogCapture log;
    PlayerData player;
    player.saveData("bmd1");
    player.readPlayerData();
    elementsCookie items;
    items.saveData("hair", 6);
    // Three calls without a store give three error lines, one for each call, and nothing reaches
    // the backend.
    EXPECT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_TRUE(line.starts_with("ERROR: ")) << line;
    EXPECT_TRUE(device->saved().empty());
}
