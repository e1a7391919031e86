#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CVehicleMonitoringWidgetUI;
}

namespace ParkingLot {

class CExitWidget;
class CParkingLotBarWidget;
class CPLImageDownLoadControllor;
class CVehicleBrowse;
struct VehicleRecordData;

// The operator's working page, "Vehicle Tracking": the parking-lot bar that
// chooses the current gateway, the entry and exit lanes laid out by the
// screen-division setting, and the strip of the latest passages, filled
// with the day's passages of the gateway from the central server whenever
// the page is laid out anew or the gateway changes. GUI thread; the
// central server is asked on a pool thread.
class CVehicleMonitoringWidget : public CWorkWidget {
    Q_OBJECT

public:
    // Where a downloaded picture goes: the record and 1 vehicle, 0 plate.
    struct PicDownloadTarget {
        std::string strGuid;
        int nKind = 1;
    };

    explicit CVehicleMonitoringWidget(QWidget* parent = nullptr);
    ~CVehicleMonitoringWidget() override;

    bool IsVideoBusy() const override;
    void StopVideos() override;

    CParkingLotBarWidget* GetBar() const;
    CExitWidget* GetEntranceLane() const;
    CExitWidget* GetExitLane() const;
    CVehicleBrowse* GetBrowse() const;
    // Replaces the picture download controller (tests stand in for it); the
    // page owns the new one.
    void SetImageDownloader(CPLImageDownLoadControllor* pDownloader);
    const std::string& GetGateWay() const { return m_strGateWayGUID; }
    int GetScreenDivision() const { return m_nScreenDivision; }
    // Whether a query of the day's passages has not answered yet.
    bool IsQueryPending() const { return m_nPendingQueries > 0; }
    const std::map<std::string, PicDownloadTarget>& GetPicUrls() const { return m_mapPicUrl; }

Q_SIGNALS:
    void SignalDownloadPicByUrl();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString strGateWayGUID) override;

private Q_SLOTS:
    void OnDownLoadPicByUrl();
    void OnDownLoadImageFinish();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TodayQuery;

    void ClearAll();
    void ApplyScreenDivision();
    void RefreshLanes();
    void QueryTodayPassages();
    void OnTodayPassages(const TodayQuery& query, int nResult, const std::vector<VehicleRecordData>& records);
    void StopDownload();

    std::unique_ptr<Ui::CVehicleMonitoringWidgetUI> m_pUi;
    std::string m_strGateWayGUID;
    int m_nScreenDivision = -1;
    std::map<std::string, PicDownloadTarget> m_mapPicUrl;
    QPointer<CPLImageDownLoadControllor> m_pImageDownloader;
    // Answers of an earlier query (an older gateway or layout) are dropped.
    int m_nQueryGeneration = 0;
    int m_nPendingQueries = 0;
};

} // namespace ParkingLot
