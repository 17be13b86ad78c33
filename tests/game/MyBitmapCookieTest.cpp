/*
 * Checks how a bride's picture and record travel between the live Repository records, the
 * PlayerData fields and the stored data on the device. createMyBitmap draws a clip, puts the
 * picture in the live record and stores an encoded block beside a reduced copy of the record.
 * copyMyPers and copyMyBitmap bring the two back, in that order, since the first replaces the
 * whole record and with it any picture. The device is held in memory, so a second registry over it
 * stands for a later run of the game.
 */
#include "com/utils/MyBitmapCookie.h"

#include <gtest/gtest.h>

#include "com/data/Repository.h"
#include "com/utils/SnapshotBlock.h"
#include "runtime/core/log.h"
#include "runtime/core/shape.h"
#include "runtime/core/sprite.h"

using com::data::BrideRecord;
using com::data::PaintRecord;
using com::data::RecordValue;
using com::data::Repository;
using com::utils::MyBitmapCookie;
using com::utils::PlayerData;
using com::utils::SnapshotBlock;

namespace {

// The alpha byte is included because getPixel32 returns it; the fill below takes the colour
// without it.
constexpr uint32_t kDress = 0xFFCC2244;

std::shared_ptr<rt::Shape> rectangle(double x, double y, double w, double h, uint32_t rgb) {
    auto shape = std::make_shared<rt::Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

// A bride clip of the given size around its origin, with painted lips on top.
std::shared_ptr<rt::Sprite> brideClip(double w, double h) {
    auto clip = std::make_shared<rt::Sprite>();
    clip->addChild(rectangle(-w / 2, -h / 2, w, h, kDress & 0xFFFFFF));
    // The lips lie over the origin, so they would show at the centre of the picture if they were
    // not hidden before drawing.
    auto lips = rectangle(-20, -20, 40, 40, 0x0000FF);
    lips->setName("lipsBHolder");
    clip->addChild(lips);
    return clip;
}

class BrideSnapshots : public ::testing::Test {
protected:
    void SetUp() override {
        Repository::PERS1.clear();
        Repository::PERS2.clear();
        Repository::PERS3.clear();
        player.setPlayerCookieData(stores);
    }
    // The live records are static and outlast the test, so they are emptied afterwards as well as
    // before.
    void TearDown() override { SetUp(); }

    // The order of these members matters: each one is built from an earlier one, apart from the
    // player, which SetUp connects to the stores.
    std::shared_ptr<rt::MemoryStoreBackend> device = std::make_shared<rt::MemoryStoreBackend>();
    rt::StoreRegistry stores{device};
    PlayerData player;
    MyBitmapCookie cookie{player};
};

}  // namespace

TEST_F(BrideSnapshots, SavePicturesTheClipAtFixedWidthWithoutPaintAndStoresBlockAndCopy) {
    const PaintRecord lipstick = {rt::FillSolid{0x0000FF}, rt::DrawCircle{0, 0, 10}};
    Repository::PERS2 = {{"eyesB", 5}, {"hair", 1}, {"lipsB", lipstick}, {"dressedDefault", true}};
    auto clip = brideClip(800, 1400);

    cookie.createMyBitmap(*clip, 2);

    // Saving hides the painted lips on the clip itself, and they stay hidden afterwards.
    EXPECT_FALSE(clip->getChildByName("lipsBHolder")->visible());
    auto* picture = std::get_if<rt::BitmapDataPtr>(&Repository::PERS2.at("bmd"));
    ASSERT_TRUE(picture && *picture);
    // The width is always brought to 1600, so an 800 wide clip is doubled and its height of 1400
    // becomes 2800.
    EXPECT_EQ((*picture)->width(), 1600);
    EXPECT_EQ((*picture)->height(), 2800);
    EXPECT_EQ((*picture)->getPixel32(800, 1400), kDress);  // no lips in the middle
    EXPECT_EQ((*picture)->getPixel32(10, 10), kDress);
    // The live record keeps its drawing; the stored copy has 0 and no picture.
    EXPECT_EQ(Repository::PERS2.at("lipsB"), RecordValue{lipstick});

    const rt::Value::Map& saved = device->saved().at("lirabelle");
    EXPECT_EQ(saved.at("pers2"),
              rt::Value(rt::Value::Map{{"eyesB", 5}, {"hair", 1}, {"lipsB", 0}, {"dressedDefault", true}}));
    ASSERT_TRUE(saved.at("bmd2").asBytes());
    auto stored = SnapshotBlock::decode(*saved.at("bmd2").asBytes());
    ASSERT_TRUE(stored.picture) << stored.error;
    EXPECT_EQ(stored.picture->getBytesArgb(), (*picture)->getBytesArgb());
    // Saving one bride writes her own slot and leaves the other two absent.
    EXPECT_FALSE(saved.contains("bmd1") || saved.contains("bmd3") || saved.contains("pers3"));
}

TEST_F(BrideSnapshots, UnpicturableClipSavesNothing) {
    rt::LogCapture log;
    // A sprite without content has no size to scale to the fixed width, so the save has to stop
    // before it touches the record, the player or the store.
    auto empty = std::make_shared<rt::Sprite>();
    cookie.createMyBitmap(*empty, 1);
    EXPECT_FALSE(player.bmd1);
    EXPECT_FALSE(Repository::PERS1.contains("bmd"));
    EXPECT_FALSE(device->saved().at("lirabelle").contains("bmd1"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.lines().back().starts_with("ERROR: "));
}

TEST_F(BrideSnapshots, RestoreGivesTheStoredCopyAndItsPictureInANewRun) {
    Repository::PERS3 = {{"eyesC", 5}, {"lipsC", PaintRecord{rt::MoveTo{0, 0}}}, {"dressedDefault", false}};
    // The odd size checks the rounding of the height: 1401.2 * 1600 / 650.5 is about 3446.46,
    // which gives 3446.
    cookie.createMyBitmap(*brideClip(650.5, 1401.2), 3);
    // Emptied so that what is found later can only have come from the device.
    Repository::PERS3.clear();

    rt::StoreRegistry nextRun(device);
    PlayerData nextPlayer;
    nextPlayer.setPlayerCookieData(nextRun);
    MyBitmapCookie nextCookie(nextPlayer);
    nextCookie.copyMyPers(3);
    nextCookie.copyMyBitmap(3);

    EXPECT_EQ(Repository::PERS3.at("eyesC"), RecordValue{5});
    // The drawing was stored as 0, so the lipstick strokes do not survive into a new run.
    EXPECT_EQ(Repository::PERS3.at("lipsC"), RecordValue{0});
    EXPECT_EQ(Repository::PERS3.at("dressedDefault"), RecordValue{false});
    auto* picture = std::get_if<rt::BitmapDataPtr>(&Repository::PERS3.at("bmd"));
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ((*picture)->height(), 3446);
    // The live record is a copy: changing it leaves the stored one alone.
    Repository::PERS3["eyesC"] = 2;
    EXPECT_EQ(nextPlayer.pers3.at("eyesC"), RecordValue{5});
}

TEST_F(BrideSnapshots, DamagedBlockIsLoggedAndTheRecordKeepsItsPicture) {
    player.bmd1 = rt::Value::Bytes{0x78, 0x9C, 0x01, 0x02, 0x03};
    player.pers1 = {{"hair", 3}};
    rt::LogCapture log;

    cookie.copyMyPers(1);
    cookie.copyMyBitmap(1);

    // A block that fails to decode adds no picture entry, so the record equals the stored copy
    // exactly.
    EXPECT_EQ(Repository::PERS1, (BrideRecord{{"hair", 3}}));
    bool logged = false;
    for (const auto& line : log.lines()) logged |= line.starts_with("ERROR: snapshot block");
    EXPECT_TRUE(logged);
    EXPECT_EQ(player.bmd1->size(), 5u);  // left as stored
}

// Showing her again restores her picture from the block each time; while the block, the
// record's picture and its pixels are all as last restored, that picture is kept, and any
// of them changed gives the block's own picture again.
TEST_F(BrideSnapshots, RestoringAgainGivesTheBlocksPictureWhateverChangedBetween) {
    auto restoredPicture = [] { return com::data::pictureOf(1); };
    // Decodes the block afresh at each call, so it follows every change to bmd1 and does not
    // depend on what the cookie remembers.
    auto blockPicture = [&] { return SnapshotBlock::decode(*player.bmd1).picture->getBytesArgb(); };
    cookie.createMyBitmap(*brideClip(400, 700), 1);
    cookie.copyMyBitmap(1);
    const rt::BitmapDataPtr first = restoredPicture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getBytesArgb(), blockPicture());

    cookie.copyMyBitmap(1);
    // Comparing the pointers, not the pixels, shows that the picture was kept and not decoded a
    // second time.
    EXPECT_EQ(restoredPicture(), first);

    // Drawing into the kept picture makes it differ from the block, so the pointer alone is not
    // enough to reuse it.
    first->setPixel32(0, 0, 0xFF00FF00);
    cookie.copyMyBitmap(1);
    ASSERT_NE(restoredPicture(), first);
    EXPECT_EQ(restoredPicture()->getBytesArgb(), blockPicture());

    const rt::BitmapDataPtr beforeNewBlock = restoredPicture();
    rt::BitmapData other(1600, 3, true, 0xFF123456);
    // Setting the field directly bypasses createMyBitmap, so the cookie has to notice the new
    // block by itself.
    player.bmd1 = SnapshotBlock::encode(other);  // a block stored by other means
    cookie.copyMyBitmap(1);
    ASSERT_NE(restoredPicture(), beforeNewBlock);
    EXPECT_EQ(restoredPicture()->getBytesArgb(), other.getBytesArgb());

    cookie.copyMyPers(1);  // the stored copy has no picture
    EXPECT_FALSE(restoredPicture());
    // The block is unchanged here, yet the picture has to be put back because the record no longer
    // has one.
    cookie.copyMyBitmap(1);
    ASSERT_TRUE(restoredPicture());
    EXPECT_EQ(restoredPicture()->getBytesArgb(), blockPicture());

    const rt::BitmapDataPtr beforeSave = restoredPicture();
    auto wider = brideClip(800, 700);
    cookie.createMyBitmap(*wider, 1);
    cookie.copyMyBitmap(1);
    ASSERT_NE(restoredPicture(), beforeSave);
    // An 800 by 700 clip is doubled to the fixed width, giving 1400.
    EXPECT_EQ(restoredPicture()->height(), 1400);
    EXPECT_EQ(restoredPicture()->getBytesArgb(), blockPicture());

    // Another run's cookie has decoded nothing yet.
    const rt::BitmapDataPtr lastRun = restoredPicture();
    MyBitmapCookie nextCookie(player);
    nextCookie.copyMyBitmap(1);
    ASSERT_NE(restoredPicture(), lastRun);
    EXPECT_EQ(restoredPicture()->getBytesArgb(), blockPicture());
}
