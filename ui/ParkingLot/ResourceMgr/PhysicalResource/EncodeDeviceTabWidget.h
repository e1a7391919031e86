#pragma once

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPhysicalResTabWidget.h"

#include <QPointer>

namespace Datawick {
class CPhysicalModel;
}

namespace ParkingLot {

class CEncodeDeviceResourceModel;

// The table of a site's encoding devices (Device Health). It empties itself
// and forgets the site when the site's list goes (with its site or its
// physical model).
class CEncodeDeviceTabWidget : public CAbstractPhysicalResTabWidget {
    Q_OBJECT

public:
    explicit CEncodeDeviceTabWidget(QWidget* parent);
    ~CEncodeDeviceTabWidget() override;

    int GetResourceType() override { return EncodeDevice; }
    void SetPhysicalModel(Datawick::CPhysicalModel* model) override;
    void ShowSite(int siteId) override;

    CEncodeDeviceResourceModel* GetColumnModel() const { return m_pColumnModel; }
    int GetSiteID() const { return m_nSiteId; }

private slots:
    void OnSourceModelDestroyed();

private:
    CEncodeDeviceResourceModel* m_pColumnModel;
    // Not owned; forgotten when the model goes.
    QPointer<Datawick::CPhysicalModel> m_pPhysicalModel;
    int m_nSiteId = -1;
    QMetaObject::Connection m_watched;
};

} // namespace ParkingLot
