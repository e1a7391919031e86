/*
 * Turns one key press into a shortcut name from the keyboard table and refuses typed text. A mouse
 * press shows which keys are accepted.
 */
#include "ui/ParkingLot/SystemSetting/LineEditShortcut.h"

#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemManager.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace ParkingLot {

CLineEditShortcut::CLineEditShortcut(QWidget* parent) : CorvelGUIToolkit::CFilterLineEdit(parent)
{
    SetAutoHideButton(1, false);
}

CLineEditShortcut::~CLineEditShortcut() = default;

int CLineEditShortcut::KeyTypeOf(int qtKey)
{
    // Maps contiguous Qt key ranges to consecutive key types. For example, Key_3 gives 5 + 2 = 7,
    // and Key_F5 gives 21 + 3 = 24. Keys 0, -, +, Home and End map to 14 through 18.
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9)
        return 5 + (qtKey - Qt::Key_1);
    if (qtKey >= Qt::Key_F2 && qtKey <= Qt::Key_F12)
        return 21 + (qtKey - Qt::Key_F2);
    switch (qtKey) {
    case Qt::Key_0:
        return 14;
    case Qt::Key_Minus:
        return 15;
    case Qt::Key_Plus:
        return 16;
    case Qt::Key_Home:
        return 17;
    case Qt::Key_End:
        return 18;
    default:
        return -1;
    }
}

void CLineEditShortcut::mousePressEvent(QMouseEvent* event)
{
    // The base class's mouse handling is skipped.
    CorvelGUIToolkit::CToolTip::ShowText(mapToGlobal(QPoint(0, 0)),
                                         tr("Accept Input: 0~9 , F2~F12 , + , - , Home , End "), nullptr);
    event->accept();
}

void CLineEditShortcut::keyPressEvent(QKeyEvent* event)
{
    // The event is accepted and the base class is not called, so no key ever reaches the line edit
    // as text. An unmapped key leaves the shown name unchanged.
    event->accept();
    const int keyType = KeyTypeOf(event->key());
    if (keyType == -1)
        return;
    const tessel::CKeyboardConfig* keyboard = CSystemManager::Instance().GetKeyboardConfig();
    setText(CorvelGUIToolkit::ConvertToUnicode(keyboard->GetKeyTypeName(keyType)));
}

} // namespace ParkingLot
