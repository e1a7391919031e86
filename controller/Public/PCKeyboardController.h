#pragma once

#include "controller/Public/OuterDeviceControlType.h"

#include <tessel/Types.h>

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QEvent;

namespace tessel {
class IKeyboardConfig;
}

Q_DECLARE_METATYPE(tessel::KeyOperation::Type)

namespace ParkingLot {

// Turns PC keyboard presses into keyboard operations for the video views (by
// the local keyboard table) and those into the commands a joystick would
// send. Screens feed it their key events through the client-wide controller.
// GUI thread only.
class CPCKeyboardController : public QObject {
    Q_OBJECT

public:
    // Operation of a window number typed between square brackets.
    static constexpr int kWindowNumberOperation = 117;
    static constexpr int kMaxWindowNumber = 300;

    explicit CPCKeyboardController(QObject* parent = nullptr);
    ~CPCKeyboardController() override;

    bool SetKeyboardConfig(tessel::IKeyboardConfig* pKeyboardConfig);
    // Whether the key event was one of the keyboard's; allowed is the list of
    // operations the caller's page accepts (empty: all). An operation outside
    // a non-empty list answers false and does nothing.
    bool KeyEventFilter(QEvent* event, const QList<int>& allowed);
    bool EmitFirstOperation();

    // The command for an operation; 0 for none.
    static int ToOuterDeviceControl(int operation, bool released);

Q_SIGNALS:
    void SignalPCKeyboardCtrl(tessel::KeyOperation::Type operation, bool released, int number);
    void SignalJoystickKeyboardCtrlType(OuterDeviceControlType type);

private Q_SLOTS:
    void OnPCKeyboardCtrl(tessel::KeyOperation::Type operation, bool released, int number);

private:
    // Appends a typed digit to the window number; entry ends when the text
    // stops being a valid window number.
    void AddDigit(int digit);
    static bool IsValidWindowNumber(const QString& text);

    tessel::IKeyboardConfig* m_pKeyboardConfig = nullptr;
    int m_nLastOperation = 0;
    bool m_bNumberEntry = false;
    QString m_strNumber;
    QList<int> m_listAllowed;
};

} // namespace ParkingLot
