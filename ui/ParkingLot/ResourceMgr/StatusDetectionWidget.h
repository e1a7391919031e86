#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

#include <CorvelGUIToolkit/PieChartGroupBox.h>
#include <tessel/Types.h>

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QPushButton;

namespace Ui {
class CStatusDetectionWidgetClass;
}

namespace ParkingLot {

class CDownloadStatusOverview;
struct StatusOverviewStruct;

// The "Health" module page: a left column of four buttons (Status Overview,
// Server Health, Device Health, Camera Health) with the server-type list and
// the group tree, and a stack of the four views. The overview draws the
// current central server's dashboard as eight pie charts, redrawn whenever
// the status download stores a new one; each health view starts the status
// downloads its table shows.
class CStatusDetectionWidget : public CWorkWidget {
    Q_OBJECT

public:
    // Stack positions of the views.
    enum View { Overview = 0, ServerHealth = 1, DeviceHealth = 2, CameraHealth = 3 };
    static constexpr int kChartCount = 8;

    explicit CStatusDetectionWidget(QWidget* parent = nullptr);
    ~CStatusDetectionWidget() override;

    // The module host's questions before it stops the pages' work: the page
    // plays no video.
    bool IsVideoBusy() const override;
    void StopVideos() override;
    // Asks for a fresh overview and draws the one kept.
    void RefreshOverview();

    // The eight charts' elements (text, colour, value) of an overview, in
    // chart order: service, stream media servers, park event servers,
    // central storage, devices, cameras online, recording schedule,
    // recording status. A negative count draws as 0 (and is logged).
    static std::vector<QList<CorvelGUIToolkit::PieChartElement>> OverviewChartElements(
        const StatusOverviewStruct& overview);

    int GetCmsId() const { return m_iCmsId; }
    Ui::CStatusDetectionWidgetClass* GetUi() const { return m_pUi.get(); }
    CDownloadStatusOverview* GetStatusOverview() const { return m_pStatusOverview; }
    // The charts in the order above.
    std::vector<CorvelGUIToolkit::CPieChartGroupBox*> Charts() const;
    const QString& GetUnfoldStyle() const { return m_strUnfoldStyle; }
    const QString& GetFoldStyle() const { return m_strFoldStyle; }

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString strGateWayGUID) override;
    void OnBtnOverviewClicked();
    void OnBtnServerHealthClicked();
    void OnBtnCameraHealthClicked();
    void OnBtnDeviceHealthClicked();
    // Camera Health on one camera (opened first when it is not); none for -1.
    void OnShowCameraStatus(tessel::ID idCamera);
    // The charts from the kept overview of the current central server, or
    // all empty with bClear.
    void ShowOverviewChartWidget(bool bClear);
    void ShowOverviewChartWidget();

private:
    void BuildDeviceHealth();
    void BuildCameraHealth();
    // Which trees and filler show, the stack position and the open button's look.
    void ShowView(View view, QPushButton* open);

    std::unique_ptr<Ui::CStatusDetectionWidgetClass> m_pUi;
    CDownloadStatusOverview* m_pStatusOverview = nullptr;
    int m_iCmsId = -1;
    // Camera Health's rows wait for the page to open: with a large site they
    // are tens of thousands of rows the operator may never look at.
    bool m_bCameraHealthPending = false;
    // Device Health's rows likewise, one per encoding device.
    bool m_bDeviceHealthPending = false;
    QString m_strUnfoldStyle;
    QString m_strFoldStyle;
};

} // namespace ParkingLot
