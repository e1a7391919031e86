#pragma once

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPhysicalResTabWidget.h"

#include <QPointer>

namespace Datawick {
class CPhysicalModel;
}

namespace ParkingLot {

class CSMSResourceModel;

// The table of a site's stream media servers. It empties itself and forgets
// the site when the site's list goes (with its site or its physical model).
class CStreamMediaServerTabWidget : public CAbstractPhysicalResTabWidget {
    Q_OBJECT

public:
    // `name`: the server type's display name, the page's window title.
    CStreamMediaServerTabWidget(const QString& name, QWidget* parent);
    ~CStreamMediaServerTabWidget() override;

    int GetResourceType() override { return StreamMediaServer; }
    void SetPhysicalModel(Datawick::CPhysicalModel* model) override;
    void ShowSite(int siteId) override;

    CSMSResourceModel* GetColumnModel() const { return m_pColumnModel; }
    int GetSiteID() const { return m_nSiteId; }

private slots:
    void OnSourceModelDestroyed();

private:
    CSMSResourceModel* m_pColumnModel;
    // Not owned; forgotten when the model goes.
    QPointer<Datawick::CPhysicalModel> m_pPhysicalModel;
    int m_nSiteId = -1;
    QMetaObject::Connection m_watched;
};

} // namespace ParkingLot
