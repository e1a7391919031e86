#pragma once

#include "logical/ParkingLot/LPRDataCenter/PLLogQueryStruct.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoStruct.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace Ui {
class PLSearchWidget;
}

namespace CorvelGUIToolkit {
class CTreeViewItem;
class CTreeViewModel;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

template <std::size_t N>
class CImageDownloaderEx;
class CANPRSearchConditionWidget;
class CBackupOptionWidget;
class CBackupProgressBar;
class CMutiPageWidget;
class CPLImageDownLoadControllor;
class CPLSearchControllor;
class CPLSearchResultModel;
class CParkingDurationSearchResultModel;
class CPlateRecgnitionSearchResultModel;
class CPlateSearchConditionWidget;

// The "Vehicle Search" module page: passage records of the car parks (as
// entrance and exit passages or as stays with their duration) and plate
// recognitions of the cameras, searched one page at a time on the central
// server; plate thumbnails in the table, one record in the detail panel
// with its two pictures and the plate correction, and the checked rows of
// the page on display exported with their pictures. GUI thread.
class CPLSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CPLSearchWidget(QWidget* parent = nullptr);
    ~CPLSearchWidget() override;

    // The detail panel plays video.
    virtual bool IsDetailBusy() const;
    virtual void StopDetail();

    // 0 parking lot, 1 VUZI.
    int GetMode() const { return m_nMode; }
    // A page of results is fetched and its thumbnails placed.
    bool IsFetching() const { return m_bFetching; }
    // The query of the last search, with the page of the last fetch.
    const PLLogQueryStruct& GetCurrentQuery() const { return m_query; }
    // Picture bytes by plate-picture address, of the page on display.
    const QMap<QString, QByteArray>& GetThumbnailCache() const { return m_thumbnails; }

Q_SIGNALS:
    // Asks the vehicle search container to show its page `index`.
    void SignalChangeToPageIndex(int index);
    // Ends the waiting dialog of a fetch.
    void SignalStopChase();
    // The thumbnails of the page are ready (may come from the downloader's thread).
    void SignalImageFinish();
    void SignalClearData();

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;
    void OnGateWayChanged(QString gatewayId) override;

    void OnSwitchToParkingLotSearch();
    void OnSwitchToVUZISearch();
    void OnSearchBtnClicked();
    void OnChangeSearchResultModel(bool entranceExit);
    void OnShowSearchResult(int module, int code);
    void OnStartDownPlateImage();
    void OnShowSearchResultWithImage();
    void OnPageChanged();
    void OnSizePerPageChanged(int index);
    void OnSizeChangedReSearch();
    void OnItemClicked(const QModelIndex& index);
    void OnGetPLDetailImage();
    void OnLicensePlateChanged(QString id, QString plate);
    void OnShrinkBtnClicked();
    void OnUpdateSearchTime(const QDateTime& end);
    void OnUpdateTimeWhenWidgetShown();
    void OnShowBackupContext();
    void OnStartBackup(bool platePictures, bool vehiclePictures, bool video, bool player);
    void OnStopBackup();
    void OnAutoStopBackup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GetSearchConditions(PLLogQueryStruct& query);
    // A new search (not a page) asked for while a fetch runs is kept for later.
    void StartFetch(bool newSearch);
    void ResetConditions();
    void StopActivity();
    void SetModeButtonNames(bool parkingLot);
    void ApplyDetailHidden();
    // The model the page shows for its mode and table choice.
    CorvelGUIToolkit::CTreeViewModel* ShownModel() const;
    // The sort column of a table: the time column as a view column.
    int TimeColumn(bool recognition) const;
    void ShowEmptyModel(CorvelGUIToolkit::CTreeViewModel* model);
    // Places the pictures of `images` (address to bytes) into the passage
    // rows, stopping at the first recognition row, and caches them; a row
    // without a picture gets the default only when `fallback`.
    void PlaceThumbnails(const QMap<QString, QByteArray>& images, bool fallback);
    void ClearPageRows();

    Ui::PLSearchWidget* m_pUi;
    CMutiPageWidget* m_pPager = nullptr;
    CPlateSearchConditionWidget* m_pPlateCondition = nullptr;
    CANPRSearchConditionWidget* m_pANPRCondition = nullptr;
    CPLSearchResultModel* m_pEntranceExitModel = nullptr;
    CParkingDurationSearchResultModel* m_pDurationModel = nullptr;
    CPlateRecgnitionSearchResultModel* m_pRecognitionModel = nullptr;
    QPointer<CPLSearchControllor> m_pSearchController;
    QPointer<CPLImageDownLoadControllor> m_pImageController;
    QPointer<CBackupOptionWidget> m_pBackupOption;
    QPointer<CBackupProgressBar> m_pProgressBar;
    QTimer* m_pReSearchTimer = nullptr;

    int m_nMode = 0;
    bool m_bEntranceExit = true;
    bool m_bDetailHidden = true;
    bool m_bSearchStarted = false;
    bool m_bFetching = false;
    // A new search asked for while a fetch ran: it runs when that fetch ends.
    bool m_bSearchPending = false;
    bool m_bEndTimeEdited = false;
    PLLogQueryStruct m_query;
    int m_nShownTotal = 0; // what the pager shows: total and page of the last fetch
    int m_nShownPage = 1;
    QList<CorvelGUIToolkit::CTreeViewItem*> m_pageRows; // owned by the shown model
    std::vector<std::string> m_thumbnailUrls;
    QMap<QString, QByteArray> m_thumbnails;
    QPixmap m_defaultThumbnail;
    DetailVehicleInfoStruct m_detail;
    QString m_strVehicleUrl;
    QString m_strPlateUrl;
    QPersistentModelIndex m_lastClicked;
    QString m_strExportFolder; // ends with "/" once chosen

    // Last: destroyed first, so no picture job outlives the page's members.
    std::unique_ptr<CImageDownloaderEx<100>> m_pThumbnailDownloader;
};

} // namespace ParkingLot
