#pragma once

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPhysicalResTabWidget.h"

#include <QPointer>

namespace Datawick {
class CPhysicalModel;
}

namespace ParkingLot {

class CStorageServerResourceModel;

// The table of a site's central storage: its CVRs, then its NVRs, then its
// storage servers; shown only when the site has all three lists. It empties
// itself and forgets the site when the site's storage server list goes (with
// its site or its physical model).
class CStorageServerTabWidget : public CAbstractPhysicalResTabWidget {
    Q_OBJECT

public:
    // `name`: the server type's display name, the page's window title.
    CStorageServerTabWidget(const QString& name, QWidget* parent);
    ~CStorageServerTabWidget() override;

    int GetResourceType() override { return CentralStorageServer; }
    void SetPhysicalModel(Datawick::CPhysicalModel* model) override;
    void ShowSite(int siteId) override;

    CStorageServerResourceModel* GetColumnModel() const { return m_pColumnModel; }
    int GetSiteID() const { return m_nSiteId; }

private slots:
    void OnSourceModelDestroyed();

private:
    CStorageServerResourceModel* m_pColumnModel;
    // Not owned; forgotten when the model goes.
    QPointer<Datawick::CPhysicalModel> m_pPhysicalModel;
    int m_nSiteId = -1;
    QMetaObject::Connection m_watched;
};

} // namespace ParkingLot
