/*
 * Ends mini-games with chosen scores and checks whether the player gets the plain end panel or the
 * daily prize. The fixture leaves one possible prize, endWith() plays and ends a game, and a local
 * date host then supplies the reply that decides whether a day has passed. Because that reply
 * travels over real HTTP, tests set it before ending the game and wait with until() for the
 * outcome. Other tests cover the plain path, a reply that comes too late and the glow on the
 * card's picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RouletteFixture.h"
#include "com/data/Repository.h"
#include "com/game/EndOfGamePrize.h"
#include "dailyPrize.h"

namespace {

using com::data::Repository;
using com::game::EndOfGamePrize;

class MiniGamePrize : public PrizeFixture {
protected:
    void SetUp() override {
        PrizeFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // With hair the one category left, at level 5, the prize can be nothing but hair6,
        // whatever the random source gives.
        onlyCategoryLeft("hair", 5);
        totalBefore = DocumentClass::myFreeElements;
    }
    // A game played and ended by its clock with this score, on the
    // alternative end-panel maker unless `plainEnd`.
    void endWith(double points, bool plainEnd = false) {
        openAndPlay();
        // The choice has to be made before the end event, which is what picks the panel.
        if (!plainEnd) screen->useEndOfGamePrize();
        // SCORE with an argument adds to the score, so the difference is passed: from 0, a target
        // of 250 adds 250.
        screen->SCORE(points - screen->SCORE());
        rt::Event end(gameScreen::GAME_END);
        // Sent from the clock itself, so the game ends as if time had run out, without playing all
        // its ticks.
        clock().dispatchEvent(end);
    }
    rt::Value storedPrizeDate() { return DocumentClass::dataManager->loadData(DocumentClass::REWARD_DATE_KEY); }
    bool ended() { return screen->endPanel() || (screen->prize() && screen->prize()->popup()); }
    bool sent(const std::string& event) {
        // events() builds a new list at each call, so one copy is kept for both ends of the
        // search.
        auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    double totalBefore = 0;
};

// A game's score, the mini-game's last prize and the date host's answer.
struct Ending {
    const char* what;
    double points;
    bool earlierPrize;  // last prize at 18:00:00 on 1 April 2026
    int status;
    const char* reply;
    bool prize;
    // Expected for a score below 250. A good game that gets no prize ends on the panel without
    // this sound.
    bool endSound;
};

class MiniGameEnding : public MiniGamePrize, public ::testing::WithParamInterface<Ending> {};

TEST_P(MiniGameEnding, EndsOnThePrizeOnlyForAGoodGameOncePerDay) {
    const Ending& c = GetParam();
    if (c.earlierPrize)
        DocumentClass::dataManager->saveData(DocumentClass::REWARD_DATE_KEY, date(18, 0, 0, 1, 3, 2026));
    // Read after the earlier prize is stored, so the later comparison shows that a refusal leaves
    // the date alone.
    const rt::Value dateBefore = storedPrizeDate();
    answer(c.reply, c.status);
    endWith(c.points);
    ASSERT_TRUE(until([&] { return ended(); }));

    EXPECT_EQ(played(gameScreen::GAME_OVER_SOUND), c.endSound ? 1 : 0);
    // The score is checked first: at 249 the host gets no request, at 250 it gets one.
    EXPECT_EQ(asked, c.points >= 250 ? 1 : 0);
    if (!c.prize) {
        EXPECT_TRUE(screen->endPanel());
        EXPECT_EQ(screen->congratsContainer()->numChildren(), 0);
        EXPECT_EQ(level("hair"), 5);
        EXPECT_EQ(storedPrizeDate(), dateBefore);
        // The wait message belongs to a valid reply that came too early. An HTTP error or an
        // unreadable reply sends no such event.
        EXPECT_EQ(sent("daily_reward/Dialog Wait 24h/Please Wait"), c.earlierPrize && c.status == 200);
        return;
    }
    EXPECT_FALSE(screen->endPanel());
    ASSERT_EQ(screen->congratsContainer()->numChildren(), 2) << "the night sky and the card";
    EXPECT_EQ(Repository::GAME_STATE, "rouletteScreen");
    EXPECT_TRUE(Repository::popupOpen);
    EXPECT_EQ(Repository::symbolName, "hair6");
    EXPECT_EQ(level("hair"), 6);
    EXPECT_EQ(storedTotal(), int(totalBefore) + 1);
    EXPECT_TRUE(sent("daily_reward/Minigame Done/Item Awarded"));
    // The stored date must be the one the host replied with, not the device's own.
    dorv::will::DateObject replied;
    replied.getDateFromString(c.reply);
    EXPECT_EQ(storedPrizeDate(), replied.toRecord());

    tapOn(*screen->prize()->popup());
    EXPECT_FALSE(Repository::popupOpen);
    EXPECT_EQ(Repository::GAME_STATE, "gameScreen");
    advance(2000);
    EXPECT_EQ(calls, (std::vector<std::string>{"addVillage", "destroyGameScreen"}));
    EXPECT_FALSE(screen->endPanel()) << "no end panel after a prize";
}

// The rows sit on both limits. Scores 249 and 250 fall on either side of the threshold. After a
// prize at 18:00:00, a reply of 17:59:59 the next day is one second short and refused, while
// 18:00:00 is exactly 24 hours and accepted. Months count from 0, so 3 is April.
INSTANTIATE_TEST_SUITE_P(
    Endings, MiniGameEnding,
    ::testing::Values(Ending{"score_249", 249, false, 200, "12/0/0/2/3/2026", false, true},
                      Ending{"score_250_first_prize", 250, false, 200, "12/0/0/2/3/2026", true, false},
                      Ending{"within_24_hours", 300, true, 200, "17/59/59/2/3/2026", false, false},
                      Ending{"after_24_hours", 300, true, 200, "18/0/0/2/3/2026", true, false},
                      Ending{"io_error", 400, false, 503, "busy", false, false},
                      Ending{"reply_not_a_date", 400, false, 200, "closed for the day", false, false}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(MiniGamePrize, AGoodGameEndsOnThePlainPanelUnlessThePrizePathIsChosen) {
    answer("12/0/0/2/3/2026");
    endWith(500, true);
    EXPECT_TRUE(screen->endPanel());
    EXPECT_EQ(played(gameScreen::GAME_OVER_SOUND), 1);
    EXPECT_FALSE(screen->prize());
    // A few more frames give a mistaken request the chance to show up before the count is checked.
    frames(5);
    EXPECT_EQ(asked, 0) << "the date host is never asked";
    EXPECT_EQ(level("hair"), 5);
}

TEST_F(MiniGamePrize, AReplyAfterTheScreenIsLeftChangesNothing) {
    stallMs = 400;
    answer("12/0/0/2/3/2026");
    endWith(500);
    ASSERT_TRUE(screen->prize() && screen->prize()->waiting());
    ASSERT_TRUE(until([&] { return asked == 1; })) << "the host has the request and holds its reply";
    screen->backClicked();
    ASSERT_TRUE(until([&] { return calls.size() == 2; }));
    // Forty rounds of 15 ms make at least 600 ms, longer than the 400 ms the host holds its reply,
    // so the reply falls within the wait.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_EQ(level("hair"), 5);
    EXPECT_EQ(storedPrizeDate(), date(0, 0, 0, 4, 5, 2000));
    EXPECT_FALSE(Repository::popupOpen);
    EXPECT_EQ(screen->congratsContainer()->numChildren(), 0);
}

TEST_F(MiniGamePrize, TheCardsPictureGlowsTenUnitsAroundTheItem) {
    auto item = std::make_shared<rt::Sprite>();
    item->graphics().beginFill(0x3366CC);
    item->graphics().drawRect(-20, -10, 40, 20);
    item->graphics().endFill();
    auto picture = EndOfGamePrize::glowingPicture(*item);
    const auto& pixels = *picture->bitmapData();
    // The item is 40 x 20 and gains 10 units on each side, which gives 60 x 40. Its centre, at its
    // own origin, lands on 30, 20.
    ASSERT_EQ(pixels.width(), 60);
    ASSERT_EQ(pixels.height(), 40);
    EXPECT_EQ(pixels.getPixel32(30, 20), 0xFF3366CCu) << "the item itself, centred";
    // Column 5 lies in the 10-unit margin left of the item, so any colour there comes from the
    // glow.
    const uint32_t glow = pixels.getPixel32(5, 20);
    EXPECT_GT(glow >> 24, 0u) << "the glow shows around it";
    EXPECT_EQ(glow & 0xFFFFFF, 0xFFFFFFu) << "in white";
}

}  // namespace
