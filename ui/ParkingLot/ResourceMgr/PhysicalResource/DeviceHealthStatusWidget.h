#pragma once

#include <QFrame>

namespace Datawick {
class CPhysicalModel;
}

namespace ParkingLot {

class CEncodeDeviceTabWidget;

// The "Device Health" page: the encoding devices of the current central
// server in one paged table, from a physical model of health rows that it
// builds on InitPage (its host calls it when the page first opens).
class CDeviceHealthStatusWidget : public QFrame {
    Q_OBJECT

public:
    explicit CDeviceHealthStatusWidget(QWidget* parent);
    ~CDeviceHealthStatusWidget() override;

    // Builds the model unless it is built.
    void InitModel();
    // After a log-in or user switch: the model, the table once, and the model to the table.
    void InitPage();
    // After a log-out: drops the model (the table empties itself).
    void ClearData();
    // Shows that site's devices when the model knows it (-1: nothing).
    void ShowSite(int siteId);

    Datawick::CPhysicalModel* GetStateModel() const { return m_pStateModel; }
    CEncodeDeviceTabWidget* GetTab() const { return m_pTab; }

private:
    Datawick::CPhysicalModel* m_pStateModel = nullptr;
    CEncodeDeviceTabWidget* m_pTab = nullptr;
    bool m_bModelBuilt = false;
};

} // namespace ParkingLot
