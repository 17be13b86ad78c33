/*
 * Checks a named key-value store from both ends: what DataManager hands back, and what has reached
 * the test backend behind it. Managers are made on the spot and share data through the installed
 * store registry. The fixture keeps the backend while restart() swaps the registry, so a value
 * found after a restart must have been written, not just remembered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FrameworkFixture.h"
#include "dorv/will/DateObject.h"
#include "dorv/wit/DataManager.h"
#include "runtime/core/log.h"

using dorv::will::DateObject;
using dorv::wit::DataManager;

namespace {

class DataStore : public dorvtest::FrameworkTest {
protected:
    // A new run over the same device.
    void restart() {
        // The new registry gets the old backend but none of the old registry's memory. It must be
        // in place before the install below hands the services over.
        services.services.stores = std::make_shared<rt::StoreRegistry>(services.storeBackend);
        rt::installServices(services.services);
    }
    static DateObject date(double day) {
        DateObject d;
        // Months count from 0, so 5 is June.
        d.setDate(0, 0, 0, day, 5, 2000);
        return d;
    }
    const rt::Value& onDevice(const std::string& store, const std::string& key) {
        return services.storeBackend->saved().at(store).at(key);
    }
};

TEST_F(DataStore, InitDataKeepsTheFirstValueAcrossARestart) {
    DataManager store("QUEN_STORE_x");
    EXPECT_EQ(store.initData("last_reward_date", date(4).toRecord()), date(4).toRecord());
    EXPECT_EQ(onDevice("QUEN_STORE_x", "last_reward_date"), date(4).toRecord());
    EXPECT_EQ(store.initData("last_reward_date", date(9).toRecord()), date(4).toRecord());
    restart();
    // Counted after the restart, so a write made by the next initData would show.
    const int saves = services.storeBackend->saveCount();
    EXPECT_EQ(DataManager("QUEN_STORE_x").initData("last_reward_date", date(9).toRecord()), date(4).toRecord());
    EXPECT_EQ(services.storeBackend->saveCount(), saves);  // nothing written
    DateObject back;
    back.fromObject(DataManager("QUEN_STORE_x").loadData("last_reward_date"));
    EXPECT_EQ(back, date(4));
}

TEST_F(DataStore, InitDataReplacesOnlyNothingAndNull) {
    DataManager store("s");
    const struct {
        rt::Value held;
        bool replaced;
    } cases[] = {{rt::Value::null(), true}, {0, false}, {false, false}, {"", false}, {rt::Value::Map{}, false}};
    // Each round overwrites the same key. Zero, false, empty text and an empty map count as held
    // values; null gives way to the default.
    for (const auto& c : cases) {
        store.saveData("k", c.held);
        EXPECT_EQ(store.initData("k", "default"), c.replaced ? rt::Value("default") : c.held);
        EXPECT_EQ(onDevice("s", "k"), c.replaced ? rt::Value("default") : c.held);
    }
}

TEST_F(DataStore, SavesAreSharedAtOnceAndWrittenThrough) {
    DataManager a("shared");
    DataManager b("shared");
    EXPECT_TRUE(a.loadData("never").isAbsent());
    a.saveData("last_reward_date", date(7).toRecord());
    EXPECT_EQ(b.loadData("last_reward_date"), date(7).toRecord());
    EXPECT_EQ(onDevice("shared", "last_reward_date"), date(7).toRecord());
    EXPECT_TRUE(DataManager("other").loadData("last_reward_date").isAbsent());
}

TEST_F(DataStore, ARefusedWriteIsLoggedWithItsReasonAndKeptForTheRun) {
    rt::LogCapture log;
    services.storeBackend->refuseWrites(true);
    DataManager store("full");
    store.saveData("k", 5);
    EXPECT_TRUE(log.contains("store full: flush failed, not saved: writes refused"));
    EXPECT_EQ(store.loadData("k"), rt::Value(5));
    services.storeBackend->refuseWrites(false);
    // Writes work again by now, so the missing value shows that the refused one lived in the old
    // registry's memory alone.
    restart();
    EXPECT_TRUE(DataManager("full").loadData("k").isAbsent());
}

}  // namespace
