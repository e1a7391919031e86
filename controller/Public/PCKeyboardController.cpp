/*
 * Turns Qt key events into keyboard operations and then into outer-device commands. KeyEventFilter
 * maps a key either straight to an operation (arrows, bracketed window numbers, Control release)
 * or to a table key type that the IKeyboardConfig set by SetKeyboardConfig converts. It emits
 * SignalPCKeyboardCtrl, and OnPCKeyboardCtrl turns that into an OuterDeviceControlType and emits
 * SignalJoystickKeyboardCtrlType. Number-entry state and the last held operation carry over
 * between events, so events must arrive in order.
 */
#include "controller/Public/PCKeyboardController.h"

#include <tessel/IKeyboardConfig.h>

#include <QEvent>
#include <QKeyEvent>

namespace ParkingLot {

namespace {

// Shortcut key types of the keyboard table.
enum KeyType : int {
    kKeyPrint = 4,
    kKeyDigit1 = 5, // "1" to "9": 5 to 13
    kKeyDigit0 = 14,
    kKeyMinus = 15,
    kKeyPlus = 16,
    kKeyHome = 17,
    kKeyEnd = 18,
    kKeyPageUp = 19,
    kKeyPageDown = 20,
    kKeyF2 = 21, // F2 to F12: 21 to 31
};

// Operations the arrows give directly.
enum ArrowOperation : int {
    kOperationUp = 14,
    kOperationRight = 16,
    kOperationDown = 18,
    kOperationLeft = 20,
};

} // namespace

CPCKeyboardController::CPCKeyboardController(QObject* parent) : QObject(parent)
{
    // Registered so these types can be passed in queued connections and stored in QVariant.
    qRegisterMetaType<tessel::KeyOperation::Type>("tessel::KeyOperation::Type");
    qRegisterMetaType<OuterDeviceControlType>("OuterDeviceControlType");
    connect(this, &CPCKeyboardController::SignalPCKeyboardCtrl, this, &CPCKeyboardController::OnPCKeyboardCtrl);
}

CPCKeyboardController::~CPCKeyboardController() = default;

bool CPCKeyboardController::SetKeyboardConfig(tessel::IKeyboardConfig* pKeyboardConfig)
{
    // Keeps only the pointer, which KeyEventFilter dereferences later. Passing nullptr makes the
    // filter handle nothing. The call always returns true.
    m_pKeyboardConfig = pKeyboardConfig;
    return true;
}

bool CPCKeyboardController::KeyEventFilter(QEvent* event, const QList<int>& allowed)
{
    if (!m_pKeyboardConfig || !event)
        return false;
    // An empty list means no restriction. The list is replaced on every call.
    m_listAllowed = allowed;

    bool handled = false;
    bool released = false;
    bool autoRepeat = false;
    int keyType = 0;
    int operation = 0;
    // In these variables, 0 means no key type or operation, and -1 means no window number.
    int number = -1;

    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<const QKeyEvent*>(event);
        released = event->type() == QEvent::KeyRelease;
        autoRepeat = keyEvent->isAutoRepeat();
        // Only a first press starts, fills or ends number entry. Releases and auto-repeats of
        // digits fall through to the table key type, even during entry.
        const bool freshPress = !released && !autoRepeat;
        const int key = keyEvent->key();
        switch (key) {
        case Qt::Key_Plus:
            handled = true;
            keyType = kKeyPlus;
            break;
        case Qt::Key_Minus:
            handled = true;
            keyType = kKeyMinus;
            break;
        case Qt::Key_0:
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
        case Qt::Key_5:
        case Qt::Key_6:
        case Qt::Key_7:
        case Qt::Key_8:
        case Qt::Key_9:
            handled = true;
            // Example: "[", "1", "2", "]" builds "12", and the closing bracket emits
            // kWindowNumberOperation with number 12. A lone "5" becomes key type kKeyDigit1 + 4 =
            // 9.
            if (m_bNumberEntry && freshPress)
                AddDigit(key - Qt::Key_0);
            else
                keyType = key == Qt::Key_0 ? kKeyDigit0 : kKeyDigit1 + (key - Qt::Key_1);
            break;
        case Qt::Key_BracketLeft:
            handled = true;
            if (freshPress) {
                m_bNumberEntry = true;
                m_strNumber.clear();
            }
            break;
        // A "]" with no open entry, or with an invalid number, emits nothing, because operation
        // stays 0.
        case Qt::Key_BracketRight:
            handled = true;
            if (freshPress && m_bNumberEntry) {
                if (IsValidWindowNumber(m_strNumber)) {
                    operation = kWindowNumberOperation;
                    number = m_strNumber.toInt();
                }
                m_bNumberEntry = false;
                m_strNumber.clear();
            }
            break;
        case Qt::Key_Print:
            handled = true;
            keyType = kKeyPrint;
            break;
        case Qt::Key_Home:
            handled = true;
            keyType = kKeyHome;
            break;
        case Qt::Key_End:
            handled = true;
            keyType = kKeyEnd;
            break;
        case Qt::Key_PageUp:
            handled = true;
            keyType = kKeyPageUp;
            break;
        case Qt::Key_PageDown:
            handled = true;
            keyType = kKeyPageDown;
            break;
        case Qt::Key_Up:
            handled = true;
            operation = kOperationUp;
            break;
        case Qt::Key_Right:
            handled = true;
            operation = kOperationRight;
            break;
        case Qt::Key_Down:
            handled = true;
            operation = kOperationDown;
            break;
        case Qt::Key_Left:
            handled = true;
            operation = kOperationLeft;
            break;
        case Qt::Key_Control:
            // Ends the operation held while Control was down.
            if (released) {
                handled = true;
                if (!autoRepeat && m_nLastOperation != 0)
                    operation = m_nLastOperation;
            }
            break;
        default:
            // This relies on F2 to F12 being consecutive in Qt::Key. For example, F5 gives 21 + 3
            // = 24.
            if (key >= Qt::Key_F2 && key <= Qt::Key_F12) {
                handled = true;
                keyType = kKeyF2 + (key - Qt::Key_F2);
            }
            break;
        }
    }

    // The table is asked only when no direct operation was found. A table answer of 0 means
    // nothing is emitted.
    if (keyType > 0 && operation == 0 && number == -1)
        operation = m_pKeyboardConfig->GetKeyOperation(keyType);

    bool allowedByCaller = false;
    if (!m_listAllowed.isEmpty()) {
        // Any operation outside the list, including 0, makes the call return false even for a
        // matched key. Number-entry changes made above are kept anyway.
        if (!m_listAllowed.contains(operation))
            return false;
        allowedByCaller = true;
    }

    // Held keys repeat only where the caller asked for the operation.
    if (operation != 0 && (!autoRepeat || allowedByCaller)) {
        Q_EMIT SignalPCKeyboardCtrl(static_cast<tessel::KeyOperation::Type>(operation), released, number);
        // A release clears the held operation, so a later Control release emits nothing.
        m_nLastOperation = released ? 0 : operation;
    }
    return handled;
}

bool CPCKeyboardController::EmitFirstOperation()
{
    // Always emits operation 1 as a press with no window number. OnPCKeyboardCtrl maps this to
    // command 1.
    Q_EMIT SignalPCKeyboardCtrl(static_cast<tessel::KeyOperation::Type>(1), false, -1);
    return true;
}

// Examples: a press of 27 gives 802, a press of 105 gives 101 (OuterDeviceSelectWindow), a press
// of 29 gives 27 (OuterDeviceEntrancePass). A release of 5 gives 5, and a release of 10 gives 0.
int CPCKeyboardController::ToOuterDeviceControl(int operation, bool released)
{
    if (released)
        return (operation >= 4 && operation <= 9) || (operation >= 14 && operation <= 21) ? operation : 0;
    if (operation >= 1 && operation <= 26)
        return operation;
    if (operation >= 101 && operation <= 116)
        return 101; // window selection; the window index is not passed on
    if (operation >= 501 && operation <= 504)
        return 501;
    switch (operation) {
    case 27:
        return 802;
    case 28:
        return 803;
    case 29:
        return 27;
    case 30:
        return 28;
    case 601:
        return 601;
    default:
        return 0;
    }
}

void CPCKeyboardController::OnPCKeyboardCtrl(tessel::KeyOperation::Type operation, bool released, int number)
{
    // A window number leads only to OuterDeviceSelectWindow; the number itself is not carried in
    // the command.
    const int command = operation == kWindowNumberOperation && number != -1
                            ? static_cast<int>(OuterDeviceSelectWindow)
                            : ToOuterDeviceControl(operation, released);
    // A result of 0 means no command, so nothing is emitted.
    if (command != 0)
        Q_EMIT SignalJoystickKeyboardCtrlType(static_cast<OuterDeviceControlType>(command));
}

void CPCKeyboardController::AddDigit(int digit)
{
    m_strNumber += QChar(QLatin1Char(static_cast<char>('0' + digit)));
    // Entry stops as soon as the digits leave the valid range. For example, "[" then "0" parses to
    // 0, below 1, so entry ends and later digits go to the table.
    if (!IsValidWindowNumber(m_strNumber)) {
        m_bNumberEntry = false;
        m_strNumber.clear();
    }
}

bool CPCKeyboardController::IsValidWindowNumber(const QString& text)
{
    bool ok = false;
    // toInt fails on an empty string, so "[" followed directly by "]" yields no operation.
    const int number = text.toInt(&ok);
    return ok && number >= 1 && number <= kMaxWindowNumber;
}

} // namespace ParkingLot
