#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/HealthMutiPageWidget.h"

#include <Datawick/QID.h>

#include <QPointer>

namespace CorvelGUIToolkit {
class CMultiPageSecondarySortFilterModel;
}

namespace Datawick {
class CAllCameraListModel;
class CAreaModel;
class CLogicModel;
} // namespace Datawick

namespace tessel {
class ICmsManager;
}

namespace ParkingLot {

class CGroupListModel;
class CGroupResourceMgr;
class CResMgrLogicModelFactory;

// The "Camera Health" page: the cameras of the group chosen in the group
// tree, one page at a time, with their network, signal and recording state,
// a literal search and "Abnormal Only" (both within the page). While it is
// shown (SetStatusMonitoring true) the camera work-status download runs for
// the chosen group: the area (area, 0), or every camera of the site (-1, 2).
class CLogicalResourceWidget : public CHealthMutiPageWidget {
    Q_OBJECT

public:
    explicit CLogicalResourceWidget(QWidget* parent = nullptr);
    ~CLogicalResourceWidget() override;

    // After each log-in: the status-row factory, the camera model and the
    // list of every camera.
    void InitData();
    // The same with another central-server interface (benchmarks).
    void InitData(tessel::ICmsManager* cms);
    // Binds the page to the group tree and loads the group it shows.
    void SetGroupResourceMgr(CGroupResourceMgr* tree);
    QString GetPageName() const;
    // Log-out or user switch: stops the download, frees the models; the
    // chosen group and the monitoring flag are kept.
    void ClearData();
    void SetStatusMonitoring(bool monitoring);
    // Shows the camera's group with the camera's row current.
    void ShowCamera(unsigned cameraId);

    QString GetTitleText() override;
    void ResetFilter() override;

    CGroupListModel* GetTableModel() const { return m_pTableModel; }
    CorvelGUIToolkit::CMultiPageSecondarySortFilterModel* GetFilterModel() const { return m_pFilterModel; }
    Datawick::CLogicModel* GetLogicModel() const { return m_pLogicModel; }
    int GetSiteId() const { return m_iSiteId; }
    int GetAreaId() const { return m_iAreaId; }
    int GetTotal() const { return m_iTotal; }
    unsigned GetShownPage() const { return m_nCurrentPage; }
    bool IsMonitoring() const { return m_bMonitoring; }

public slots:
    void OnSearchGroup(QString text);
    void OnChkAbnOnlyStateChanged(int state);
    void OnGroupResourceItemClicked(Datawick::QID siteId, Datawick::QID areaId, int row);
    void OnPageChanged();
    void OnSizePerPageChanged(int index);
    void OnViewSizeChanged();

protected:
    void ResetPage(int page);
    void AddAreaCameraModels(Datawick::CAreaModel* area, int* count);

private:
    void ConnectFilters();

    unsigned m_nCurrentPage = 1;
    int m_nItemsPerPage = 0;
    int m_iTotal = 0;
    Datawick::CLogicModel* m_pLogicModel = nullptr;
    Datawick::CAllCameraListModel* m_pAllCameraModel = nullptr;
    CGroupListModel* m_pTableModel = nullptr;
    CorvelGUIToolkit::CMultiPageSecondarySortFilterModel* m_pFilterModel = nullptr;
    int m_iSiteId = -1;
    int m_iAreaId = -1;
    bool m_bMonitoring = false;
    CResMgrLogicModelFactory* m_pFactory = nullptr;
    QPointer<CGroupResourceMgr> m_pGroupTree; // not owned
    QMetaObject::Connection m_groupConnection;
    QMetaObject::Connection m_abnormalConnection;
    QMetaObject::Connection m_searchConnection;
};

} // namespace ParkingLot
