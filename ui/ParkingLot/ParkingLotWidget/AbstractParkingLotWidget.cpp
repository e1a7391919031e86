/*
 * Adapts the parking-lot module host to the view store's tessel::IAbstractWidget interface. It
 * names and titles the view and creates the host once the views have started. It forwards login,
 * busy, stop and clear requests to the host. The host is held in a QPointer, so each forwarding
 * call checks it first; with no host it does nothing, answers not busy, or returns an empty text.
 */
#include "ui/ParkingLot/ParkingLotWidget/AbstractParkingLotWidget.h"

#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"

#include <QCoreApplication>
#include <QPixmap>

namespace ParkingLot {

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("CAbstractParkingLotWidget", text);
}
} // namespace

CAbstractParkingLotWidget::CAbstractParkingLotWidget() = default;

CAbstractParkingLotWidget::~CAbstractParkingLotWidget()
{
    // The host has no parent, so this view deletes it. If it was already deleted elsewhere, the
    // QPointer reads null and deleting null does nothing.
    delete m_pParkingLotWidget.data();
}

QString CAbstractParkingLotWidget::ViewName()
{
    // Left untranslated because GetKey returns it, so the view's key stays the same in every
    // language.
    return QStringLiteral("Parking Lot");
}

QString CAbstractParkingLotWidget::GetKey()
{
    return ViewName();
}

QString CAbstractParkingLotWidget::GetTitle()
{
    return Tr("Parking Lot");
}

QString CAbstractParkingLotWidget::GetDescription()
{
    return Tr("ParkingLot Management.");
}

QPixmap CAbstractParkingLotWidget::GetControlPanelIcon()
{
    return QPixmap();
}

QString CAbstractParkingLotWidget::GetNavigationText()
{
    return Tr("Parking Lot");
}

QPixmap CAbstractParkingLotWidget::GetNavigationIcon()
{
    return QPixmap();
}

QString CAbstractParkingLotWidget::GetMenuText()
{
    return Tr("Parking Lot");
}

QPixmap CAbstractParkingLotWidget::GetMenuIcon()
{
    return QPixmap();
}

QWidget* CAbstractParkingLotWidget::GetWidget()
{
    return m_pParkingLotWidget.data();
}

void CAbstractParkingLotWidget::OnViewsStarted()
{
    // Repeat calls keep the existing host. Nothing else here creates it, so GetWidget returns null
    // until this has run.
    if (!m_pParkingLotWidget)
        m_pParkingLotWidget = new CParkingLotWidget(nullptr);
}

bool CAbstractParkingLotWidget::EnsureContent()
{
    return true;
}

void CAbstractParkingLotWidget::NotifyContent() {}

// The view store creates the host before any of these; a host deleted
// from outside leaves them with nothing to do.
void CAbstractParkingLotWidget::UpdateAfterSwitchUser()
{
    if (m_pParkingLotWidget)
        m_pParkingLotWidget->UpdateAfterLogin();
}

bool CAbstractParkingLotWidget::IsBusy()
{
    return m_pParkingLotWidget && m_pParkingLotWidget->IsWorking();
}

void CAbstractParkingLotWidget::StopWork()
{
    if (m_pParkingLotWidget)
        m_pParkingLotWidget->StopWorking();
}

void CAbstractParkingLotWidget::ClearData()
{
    if (m_pParkingLotWidget)
        m_pParkingLotWidget->ClearData();
}

QString CAbstractParkingLotWidget::GetBusyText()
{
    return m_pParkingLotWidget ? m_pParkingLotWidget->GetWorkingText() : QString();
}

void CAbstractParkingLotWidget::StopWorkAndClearData()
{
    if (m_pParkingLotWidget)
        m_pParkingLotWidget->StopForQuit();
}

} // namespace ParkingLot
