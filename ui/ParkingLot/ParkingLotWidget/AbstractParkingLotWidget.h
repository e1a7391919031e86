/*
 * Declares the view through which the view store reaches the parking-lot module. Its
 * tessel::IAbstractWidget overrides supply the key, texts and icons and pass lifecycle requests on
 * to the host.
 */
#pragma once

#include <tessel/IAbstractWidget.h>

#include <QPointer>

namespace ParkingLot {

class CParkingLotWidget;

// The console's own module view, "Parking Lot": it owns the module host.
class CAbstractParkingLotWidget : public tessel::IAbstractWidget {
public:
    CAbstractParkingLotWidget();
    ~CAbstractParkingLotWidget() override;
    // Copying is deleted because the destructor deletes the host, and two copies would delete it
    // twice.
    CAbstractParkingLotWidget(const CAbstractParkingLotWidget&) = delete;
    CAbstractParkingLotWidget& operator=(const CAbstractParkingLotWidget&) = delete;

    static QString ViewName();

    QString GetKey() override;
    QString GetTitle() override;
    QString GetDescription() override;
    QPixmap GetControlPanelIcon() override;
    QString GetNavigationText() override;
    QPixmap GetNavigationIcon() override;
    QString GetMenuText() override;
    QPixmap GetMenuIcon() override;
    QWidget* GetWidget() override;
    void OnViewsStarted() override;
    bool EnsureContent() override;
    void NotifyContent() override;
    void UpdateAfterSwitchUser() override;
    bool IsBusy() override;
    void StopWork() override;
    void ClearData() override;
    QString GetBusyText() override;
    void StopWorkAndClearData() override;

private:
    // A QPointer, so a host deleted from outside turns it null instead of leaving it dangling.
    QPointer<CParkingLotWidget> m_pParkingLotWidget;
};

} // namespace ParkingLot
