/*
 * Checks that the CSystemManager singleton's Init loads both the System and Keyboard tables: key
 * type 21 takes code 29 from key type 30, so F2 answers for that code. It also checks that Init
 * and Uninit each succeed once and then return false while already in that state.
 */
#include "LocalDatabase.h"

#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"

#include <gtest/gtest.h>

namespace {

using ParkingLot::CSystemManager;

TEST(SystemManagerTest, InitLoadsSettingsAndKeyboardOnce)
{
    systemtest::ResetTables();
    ASSERT_TRUE(systemtest::Exec("INSERT INTO System (ScreenDivision, EnableEnterKey) VALUES (2, 0);"
                                 "INSERT INTO Keyboard VALUES (30, 0), (21, 29)"));
    CSystemManager& manager = CSystemManager::Instance();
    ASSERT_NE(manager.GetSystemConfig(), nullptr);
    ASSERT_NE(manager.GetKeyboardConfig(), nullptr);

    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(manager.GetSystemConfig()->GetScreenDivision(), 2);
    EXPECT_FALSE(manager.GetSystemConfig()->GetEnableEnterKey());
    EXPECT_EQ(manager.GetKeyboardConfig()->GetKeyName(29), "F2");

    EXPECT_FALSE(manager.Init());
    EXPECT_TRUE(manager.Uninit());
    EXPECT_FALSE(manager.Uninit());
}

} // namespace
