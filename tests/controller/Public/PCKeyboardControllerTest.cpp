// The PC keyboard controller: key sequences to keyboard operations and
// joystick commands.

#include "controller/Public/PCKeyboardController.h"

#include <tessel/IKeyboardConfig.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ParkingLot::CPCKeyboardController;

// The default table where the tests need it, and F2 bound to 31.
class FakeKeyboardConfig : public tessel::IKeyboardConfig {
public:
    bool GetKeyTypes(std::vector<int>&) override { return false; }
    int GetKeyOperation(int keyType) override
    {
        const auto it = m_table.find(keyType);
        return it == m_table.end() ? 0 : it->second;
    }
    int GetKeyType(int) override { return -1; }
    std::string GetKeyName(int) override { return std::string(); }

private:
    // Maps key type to operation; GetKeyOperation answers 0 for any key type missing here.
    std::map<int, int> m_table{{5, 101}, {6, 102}, {7, 103}, {14, 501}, {16, 6}, {15, 7}, {21, 31}, {30, 29}, {31, 30}};
};

// The repeat kinds build key events with the auto-repeat flag set; Release and RepeatRelease build
// key release events.
enum Kind { Press, Release, RepeatPress, RepeatRelease };

struct Key {
    int key;
    Kind kind;
    // The value KeyEventFilter is expected to return for this event.
    bool handled;
};

using Emitted = std::tuple<int, bool, int>; // operation, released, number

// allowed is passed to KeyEventFilter as it stands. operations and commands list, in order, what
// SignalPCKeyboardCtrl and SignalJoystickKeyboardCtrlType are expected to emit over the whole row.
struct Row {
    const char* name;
    std::vector<Key> keys;
    QList<int> allowed;
    std::vector<Emitted> operations;
    QList<int> commands;
};

TEST(PCKeyboardController, KeySequences)
{
    // Between the brackets, digits build a number instead of emitting: "[", 1, 2, "]" emits only
    // operation 117 with number 12. A digit released inside still emits its key's released
    // operation. Entering 3, 0, 1 abandons the entry silently, and so does a leading 0, after
    // which 2 is an ordinary shortcut giving 102.
    const Row rows[] = {
        {"window number entered",
         {{Qt::Key_BracketLeft, Press, true}, {Qt::Key_1, Press, true}, {Qt::Key_2, Press, true},
          {Qt::Key_BracketRight, Press, true}},
         {},
         {{117, false, 12}},
         {101}},
        {"released digits still give their keys' operations",
         {{Qt::Key_BracketLeft, Press, true}, {Qt::Key_1, Press, true}, {Qt::Key_1, Release, true},
          {Qt::Key_BracketRight, Press, true}},
         {},
         {{101, true, -1}, {117, false, 1}},
         {101}},
        {"number entry abandoned at 301",
         {{Qt::Key_BracketLeft, Press, true}, {Qt::Key_3, Press, true}, {Qt::Key_0, Press, true},
          {Qt::Key_1, Press, true}, {Qt::Key_BracketRight, Press, true}},
         {},
         {},
         {}},
        {"a digit after abandoned entry is a shortcut again",
         {{Qt::Key_BracketLeft, Press, true}, {Qt::Key_0, Press, true}, {Qt::Key_2, Press, true}},
         {},
         {{102, false, -1}},
         {101}},
        {"auto-repeat without an allowed list",
         {{Qt::Key_Up, Press, true}, {Qt::Key_Up, RepeatRelease, true}, {Qt::Key_Up, RepeatPress, true},
          {Qt::Key_Up, RepeatPress, true}},
         {},
         {{14, false, -1}},
         {14}},
        {"auto-repeat with the operation allowed",
         {{Qt::Key_Up, Press, true}, {Qt::Key_Up, RepeatPress, true}, {Qt::Key_Up, RepeatPress, true}},
         {14},
         {{14, false, -1}, {14, false, -1}, {14, false, -1}},
         {14, 14, 14}},
        {"operation outside the allowed list",
         {{Qt::Key_Up, Press, false}, {Qt::Key_Plus, Press, false}},
         {16, 20},
         {},
         {}},
        {"Control released while an arrow is held",
         {{Qt::Key_Up, Press, true}, {Qt::Key_Control, Release, true}, {Qt::Key_Control, Release, true}},
         {},
         {{14, false, -1}, {14, true, -1}},
         {14, 14}},
        {"arrow released",
         {{Qt::Key_Left, Press, true}, {Qt::Key_Left, Release, true}},
         {},
         {{20, false, -1}, {20, true, -1}},
         {20, 20}},
        {"operation without a command",
         {{Qt::Key_F2, Press, true}, {Qt::Key_F3, Press, true}},
         {},
         {{31, false, -1}},
         {}},
        {"plus gives its configured operation",
         {{Qt::Key_Plus, Press, true}, {Qt::Key_Plus, Release, true}},
         {},
         {{6, false, -1}, {6, true, -1}},
         {6, 6}},
        {"lane shortcuts",
         {{Qt::Key_F11, Press, true}, {Qt::Key_F12, Press, true}, {Qt::Key_F12, Release, true}},
         {},
         {{29, false, -1}, {30, false, -1}, {30, true, -1}},
         {27, 28}},
        {"keys outside the table",
         {{Qt::Key_A, Press, false}, {Qt::Key_F1, Press, false}, {Qt::Key_Control, Press, false}},
         {},
         {},
         {}},
    };

    // Each row gets a fresh config and controller, so a pending number entry or a held key cannot
    // carry over into the next row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeKeyboardConfig config;
        CPCKeyboardController keyboard;
        ASSERT_TRUE(keyboard.SetKeyboardConfig(&config));
        std::vector<Emitted> operations;
        QList<int> commands;
        QObject::connect(&keyboard, &CPCKeyboardController::SignalPCKeyboardCtrl,
                         [&operations](tessel::KeyOperation::Type operation, bool released, int number) {
                             operations.emplace_back(static_cast<int>(operation), released, number);
                         });
        QObject::connect(&keyboard, &CPCKeyboardController::SignalJoystickKeyboardCtrlType,
                         [&commands](OuterDeviceControlType type) { commands << static_cast<int>(type); });
        int step = 0;
        for (const Key& key : row.keys) {
            // Numbers the keys within the row so a failing expectation names the event.
            SCOPED_TRACE("key " + std::to_string(step++));
            const bool release = key.kind == Release || key.kind == RepeatRelease;
            const bool repeat = key.kind == RepeatPress || key.kind == RepeatRelease;
            // The last argument sets auto-repeat: a repeated Up press emits again only when 14 is
            // allowed, and a repeated release emits nothing. Releasing Control while Up is held
            // emits Up's release once, and a second Control release emits nothing.
            QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key.key, Qt::NoModifier, QString(),
                            repeat);
            // An operation outside a non-empty allowed list makes the filter return false with
            // nothing emitted, as does a key with no operation. F3 returns true though it emits
            // nothing.
            EXPECT_EQ(keyboard.KeyEventFilter(&event, row.allowed), key.handled);
        }
        // Commands are not one per operation: 31 and the released lane keys give none, and the
        // entered number expects command 101 though 117 alone maps to 0.
        EXPECT_EQ(operations, row.operations);
        EXPECT_EQ(commands, row.commands);
    }
}

// Without a table every key event is refused. With a table, a non-key event is still refused.
TEST(PCKeyboardController, NothingWithoutATableOrAKeyEvent)
{
    CPCKeyboardController keyboard;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_FALSE(keyboard.KeyEventFilter(&up, {}));

    FakeKeyboardConfig config;
    keyboard.SetKeyboardConfig(&config);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(keyboard.KeyEventFilter(&click, {}));
    EXPECT_FALSE(keyboard.KeyEventFilter(&click, {14})) << "nothing found is not in the list";
    EXPECT_TRUE(keyboard.KeyEventFilter(&up, {}));

    int first = 0;
    QObject::connect(&keyboard, &CPCKeyboardController::SignalJoystickKeyboardCtrlType,
                     [&first](OuterDeviceControlType type) { first = static_cast<int>(type); });
    // The connection is made after the Up press, so first holds only what EmitFirstOperation
    // emits: command 1.
    EXPECT_TRUE(keyboard.EmitFirstOperation());
    EXPECT_EQ(first, 1);
}

// ToOuterDeviceControl maps an operation and its press state to a command, with 0 meaning none.
// Pressed, 27 and 28 give 802 and 803, while 29 and 30 give 27 and 28; 101 and 116 share 101, and
// 501 and 504 share 501, but 117 and 505 give 0. Released, only some operations keep a command,
// such as 4, 9, 14 and 21, and 101 gives 0.
TEST(PCKeyboardController, CommandTable)
{
    struct Row {
        int operation;
        bool released;
        int command;
    };
    const Row rows[] = {
        {1, false, 1},     {26, false, 26},   {27, false, 802}, {28, false, 803}, {29, false, 27},
        {30, false, 28},   {31, false, 0},    {101, false, 101}, {116, false, 101}, {117, false, 0},
        {501, false, 501}, {504, false, 501}, {505, false, 0},  {601, false, 601}, {0, false, 0},
        {3, true, 0},      {4, true, 4},      {9, true, 9},     {10, true, 0},    {14, true, 14},
        {21, true, 21},    {22, true, 0},     {29, true, 0},    {101, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.operation) + (row.released ? " released" : " pressed"));
        EXPECT_EQ(CPCKeyboardController::ToOuterDeviceControl(row.operation, row.released), row.command);
    }
}

} // namespace
