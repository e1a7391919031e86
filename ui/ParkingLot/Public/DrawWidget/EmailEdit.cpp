/*
 * Drops a key press whose text is ";" before the line edit sees it; every other key goes through
 * unchanged.
 */
#include "ui/ParkingLot/Public/DrawWidget/EmailEdit.h"

#include <QKeyEvent>

namespace ParkingLot {

CEmailEdit::CEmailEdit(QWidget* parent) : CLineEdit(parent) {}

CEmailEdit::~CEmailEdit() = default;

void CEmailEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == QLatin1String(";"))
        return;
    CLineEdit::keyPressEvent(event);
}

} // namespace ParkingLot
