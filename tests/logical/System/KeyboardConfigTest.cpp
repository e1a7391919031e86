/*
 * Tests the key-to-operation table of CKeyboardConfig against the shared test database. It covers
 * look-ups in the built-in 32-entry default table, refusal of fixed and out-of-range key types,
 * loading stored rows over the defaults, and saving. Each test starts from empty System and
 * Keyboard tables through ResetTables in SetUp. What Save writes is compared with RowsWith, which
 * rebuilds the full 32-row text that saving the defaults with at most two changes produces.
 * AssertRecorder scopes count the assertions the class reports on bad input.
 */
#include "LocalDatabase.h"

#include "logical/System/KeyboardConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using systemtest::Exec;
using systemtest::Rows;
using tessel::CKeyboardConfig;

class KeyboardConfigTest : public ::testing::Test {
protected:
    void SetUp() override { systemtest::ResetTables(); }
};

// The stored rows in table order.
std::string StoredRows()
{
    return Rows("SELECT * FROM Keyboard");
}

// The 32 rows a save of the default table with two changes would write.
std::string RowsWith(int keyType, int operation, int otherKeyType, int otherOperation)
{
    // defaults[i] is the default operation code of key type i; it has to match the class's own
    // default table, or every row comparison fails.
    const int defaults[32] = {14,  16,  18,  20, 1, 101, 102, 103, 104, 105, 106, 107, 108, 109, 501, 7,
                              6,   4,   5,   8,  9, 0,   0,   0,   0,   0,   0,   0,   0,   0,   29,  30};
    std::string rows;
    for (int i = 0; i < 32; ++i) {
        // Passing -1 as otherKeyType matches no index, so only one row changes; e.g. RowsWith(22,
        // 5, -1, 0) yields "0|14;1|16;...;22|5;...;31|30".
        const int code = i == keyType ? operation : i == otherKeyType ? otherOperation : defaults[i];
        rows += (i ? ";" : "") + std::to_string(i) + "|" + std::to_string(code);
    }
    return rows;
}

TEST_F(KeyboardConfigTest, LooksUpTheDefaultTable)
{
    CKeyboardConfig keyboard;
    // GetKeyType maps an operation code back to its key type: code 29 sits at index 30 of the
    // default table, so the answer is 30, and that key type's name is F11.
    EXPECT_EQ(keyboard.GetKeyType(29), 30);
    EXPECT_EQ(keyboard.GetKeyName(29), "F11");
    EXPECT_EQ(keyboard.GetKeyType(30), 31);
    EXPECT_EQ(keyboard.GetKeyName(30), "F12");
    // Code 0 is held by many key types yet yields -1; unknown codes and nameless key types give an
    // empty name.
    EXPECT_EQ(keyboard.GetKeyType(0), -1);
    EXPECT_EQ(keyboard.GetKeyName(4242), "");
    EXPECT_EQ(keyboard.GetKeyName(8), ""); // key type 19 has no name
    EXPECT_EQ(keyboard.FindKeyType("F10"), 29);
    EXPECT_EQ(keyboard.FindKeyType("F13"), -1);
    EXPECT_EQ(keyboard.FindKeyType(""), -1);
    EXPECT_EQ(keyboard.GetKeyOperation(40), 0);
    EXPECT_EQ(keyboard.GetKeyOperation(17), 4);

    std::vector<int> keyTypes{99};
    // GetKeyTypes replaces the vector's contents rather than appending to them: the seeded 99 is
    // gone and the 32 key types run from 0 to 31.
    EXPECT_TRUE(keyboard.GetKeyTypes(keyTypes));
    ASSERT_EQ(keyTypes.size(), 32u);
    EXPECT_EQ(keyTypes.front(), 0);
    EXPECT_EQ(keyTypes.back(), 31);

    systemtest::AssertRecorder asserts;
    // Reading key type 0 still returns its default code 14 but reports exactly one assertion.
    EXPECT_EQ(keyboard.GetKeyOperation(0), 14);
    EXPECT_EQ(asserts.Texts().size(), 1u);
}

TEST_F(KeyboardConfigTest, FixedAndOutOfRangeKeysCannotBeReassigned)
{
    CKeyboardConfig keyboard;
    // Each of these key types is refused; key type 2 keeps its default code 18 afterwards.
    for (int keyType : {-1, 0, 2, 3, 32, 100}) {
        SCOPED_TRACE(keyType);
        EXPECT_FALSE(keyboard.SetKeyOperation(keyType, 77));
    }
    EXPECT_EQ(keyboard.GetKeyOperation(2), 18);
    systemtest::AssertRecorder asserts;
    // A negative key type such as -5 additionally reports one assertion.
    EXPECT_FALSE(keyboard.SetKeyOperation(-5, 77));
    EXPECT_EQ(asserts.Texts().size(), 1u);

    // Two key types with one code: the lower one answers.
    EXPECT_TRUE(keyboard.SetKeyOperation(21, 30));
    // Key types 21 and 31 now both hold code 30 (31 by default), and the look-up returns 21, whose
    // name is F2.
    EXPECT_EQ(keyboard.GetKeyType(30), 21);
    EXPECT_EQ(keyboard.GetKeyName(30), "F2");
}

TEST_F(KeyboardConfigTest, LoadTakesTheStoredRowsOverTheDefaults)
{
    CKeyboardConfig keyboard;
    keyboard.SetKeyOperation(5, 0);
    keyboard.Load(); // empty table: the defaults
    // Load overwrites the in-memory change, so key type 5 is back at its default 101.
    EXPECT_EQ(keyboard.GetKeyOperation(5), 101);

    // Key type 40 is outside 0..31, so Load reports it and skips it while still applying the other
    // two rows.
    ASSERT_TRUE(Exec("INSERT INTO Keyboard VALUES (29, 30), (40, 1), (31, 0)"));
    systemtest::AssertRecorder asserts;
    keyboard.Load();
    EXPECT_EQ(asserts.Texts().size(), 1u); // key type 40
    EXPECT_EQ(keyboard.GetKeyOperation(29), 30);
    EXPECT_EQ(keyboard.GetKeyOperation(31), 0);
    EXPECT_EQ(keyboard.GetKeyOperation(30), 29); // not stored: default
}

TEST_F(KeyboardConfigTest, ReassignedShortcutIsSavedAndReloaded)
{
    CKeyboardConfig keyboard;
    keyboard.Load();
    // The settings page's move of the entrance shortcut from F11 to F10.
    const int newKey = keyboard.FindKeyType("F10");
    // FindKeyType("F10") is 29 and GetKeyType(29) is 30 in the default table, so code 29 moves
    // from key type 30 to key type 29.
    const int oldKey = keyboard.GetKeyType(29);
    ASSERT_NE(newKey, oldKey);
    EXPECT_TRUE(keyboard.SetKeyOperation(oldKey, 0));
    EXPECT_TRUE(keyboard.SetKeyOperation(newKey, 29));
    EXPECT_TRUE(keyboard.Save());
    // Save writes all 32 rows, not only the changed ones: rows 29 and 30 hold 29 and 0, and the
    // rest hold their defaults.
    EXPECT_EQ(StoredRows(), RowsWith(29, 29, 30, 0));

    CKeyboardConfig reloaded;
    reloaded.Load();
    // The fresh object reads key type 29 holding code 29, so the name for code 29 is now F10.
    EXPECT_EQ(reloaded.GetKeyName(29), "F10");

    // Back to the defaults: the table empties, so the next start has them too.
    EXPECT_TRUE(reloaded.SetKeyOperation(29, 0));
    EXPECT_TRUE(reloaded.SetKeyOperation(30, 29));
    EXPECT_TRUE(reloaded.Save());
    EXPECT_EQ(StoredRows(), "");
}

TEST_F(KeyboardConfigTest, ASaveFailingHalfWayKeepsThePreviousRows)
{
    CKeyboardConfig keyboard;
    keyboard.SetKeyOperation(22, 5);
    ASSERT_TRUE(keyboard.Save());
    const std::string before = StoredRows();
    ASSERT_EQ(before, RowsWith(22, 5, -1, 0));

    // Aborting only the insert for key type 20 makes the save fail part-way; the comparison
    // afterwards expects none of the partial write to remain.
    ASSERT_TRUE(Exec("CREATE TRIGGER FailKeyboardInsert BEFORE INSERT ON Keyboard WHEN NEW.KeyType = 20 "
                     "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    keyboard.SetKeyOperation(23, 6);
    {
        // The recorder scope captures any assertion the failed save reports, and it ends before
        // the stored rows are compared.
        systemtest::AssertRecorder asserts;
        EXPECT_FALSE(keyboard.Save());
    }
    EXPECT_EQ(StoredRows(), before);
}

TEST_F(KeyboardConfigTest, ResetEmptiesTheTable)
{
    CKeyboardConfig keyboard;
    keyboard.SetKeyOperation(25, 9);
    ASSERT_TRUE(keyboard.Save());
    // ResetToDefaults puts key type 25 back at its default 0 and empties the table in one call,
    // without a separate Save.
    EXPECT_TRUE(keyboard.ResetToDefaults());
    EXPECT_EQ(keyboard.GetKeyOperation(25), 0);
    EXPECT_EQ(StoredRows(), "");
}

} // namespace
