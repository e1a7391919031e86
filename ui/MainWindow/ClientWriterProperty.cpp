#include "ui/MainWindow/ClientWriterProperty.h"

#include <QCoreApplication>

namespace ParkingLot {

CClientWriterProperty::CClientWriterProperty(QWidget* frame, QWidget* parentWidget)
    : m_pFrame(frame), m_pParentWidget(parentWidget)
{
}

CClientWriterProperty::~CClientWriterProperty()
{
    // Widgets may only be deleted while the application object lives.
    if (m_pFrame && !m_pFrame->parentWidget() && QCoreApplication::instance())
        delete m_pFrame.data();
}

} // namespace ParkingLot
