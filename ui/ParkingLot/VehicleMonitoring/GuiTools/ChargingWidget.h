#pragma once

#include "logical/ParkingLot/ChargeInfoData.h"

#include <QMap>
#include <QModelIndex>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QStandardItemModel;
class QTimer;

namespace Ui {
class CChargingWidgetUI;
}

namespace ParkingLot {

class CMatchingCarPic;
class CPLImageDownLoadControllor;
class MatchImageShow;
struct ImageData;
struct PlateInfo;

// The fee panel of an exit lane. For each leaving vehicle it finds the entry
// record (the one the park event server matched to the exit, or one the
// server returns for the plate: taken at once when certain, otherwise chosen
// by the operator from a paged list of entry pictures with a thumbnail
// window and a magnifier, or none), computes the fee by the car park's
// charging rule for the vehicle's parking type, reports it for the exit
// passage to the park event server, and shows entry and exit time, duration,
// parking type and the entry picture. Pass reports the fee again.
//
// The lane hands over its passage record once (shared, rewritten in place
// for every passage) and, per passage, calls ResetCharging, rewrites the
// record and calls StartCharging; it reads the fee, entry time, owner and
// rule type back once SignalChargingSettled came. GUI thread; the
// last-passage query waits for up to 5 seconds on a pool thread and its
// answer continues the search on the GUI thread (dropped when a reset came
// first); the candidates' pictures download behind a wait dialog.
class CChargingWidget : public QWidget {
    Q_OBJECT

public:
    // Item data roles of the candidate list.
    static constexpr int kRoleThumbnail = 165; // QPixmap
    static constexpr int kRoleKey = 167;       // QString, the candidate's strKey
    static constexpr int kRoleUrl = 170;       // QString, the thumbnail's URL
    static constexpr int kPageSize = 15;
    static const char* const kDefaultPicture;

    explicit CChargingWidget(QWidget* parent = nullptr);
    ~CChargingWidget() override;

    // Keeps a non-empty pointer; an empty one is ignored.
    void SetLicensePlateData(const std::shared_ptr<PlateInfo>& pLicensePlateData);
    void StartCharging();
    void ShowCharging();
    // A new passage: nothing of the previous vehicle's entry, fee or rule stays.
    void ResetCharging();
    void DisableSearch();
    void EnableSearch();

    double GetChargeAmount() const { return m_dChargeAmount; }
    // 0 when no entry record was used.
    std::int64_t GetEntranceTime() const { return m_tmEntranceTime; }
    // 0 "Time Length", 1 "Time Duration", 2 "Free", 3 "Exception".
    int GetChargeRuleType() const { return m_nChargeRuleType; }
    std::string GetOwnerName() const { return m_strOwnerName; }

    // What the panel holds now, for the lane's card and for checks.
    const ChargeInfoData& GetChosenEntrance() const { return m_struChargeInfo; }
    const std::vector<ChargeInfoData>& GetCandidates() const { return m_vecEntranceInfo; }
    std::int64_t GetStopTime() const { return m_tmStopTime; }
    int GetCandidatePage() const { return m_nCurPage; }
    QStandardItemModel* GetListModel() const { return m_pListModel; }
    CMatchingCarPic* GetMatchingCarPic() const { return m_pMatchingCarPic; }
    MatchImageShow* GetMatchImageShow() const { return m_pMatchImageShow; }
    bool IsDownloading() const;
    // A last-passage query is on its way (also one whose answer will be dropped).
    bool IsQueryPending() const { return m_nPendingQueries > 0; }

    // "" for 0 seconds, otherwise hours (any number of digits), minutes and
    // seconds, each at least two digits, joined by ":".
    static QString FormatStopTime(std::int64_t seconds);
    // The entry records of a last-passage answer that become candidates:
    // every entry, except that when the searched text equals the plate of the
    // answer's first record the walk ends at the first entry kept.
    static std::vector<ChargeInfoData> SelectEntranceRecords(const std::vector<ChargeInfoData>& answer,
                                                             const std::string& searchText);
    // Rows a candidate page holds: up to kPageSize of what is left.
    static int PageRowCount(int candidates, int page);
    // The part of a picture the magnifier shows for the mouse at (x, y) in a
    // thumbnail window of `window` size: a window-sized region around the
    // matching point of the picture, kept inside the picture.
    static QRect MagnifierRegion(const QSize& picture, const QSize& window, int x, int y);

public Q_SLOTS:
    // Called by the lane at Pass; true only when the operator changed the
    // fee and the change was reported.
    bool OnPass();
    void OnLicensePlateChanged(const QString& plate);
    void OnEntrancePicComplete(const std::string& url);
    void OnChargingShow();

Q_SIGNALS:
    void SignalUpdateChargeAmount(double dChargeAmount);
    // The charge StartCharging began needs nothing more of the server: the
    // fee is computed and reported, or the candidates wait for the operator,
    // or there is nothing to charge. At once or after the query's answer;
    // never once a reset came first.
    void SignalChargingSettled();

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnFuzzyMatching();
    void OnReturnPressed();
    void OnReset();
    void OnNoEntryPicturePtnClick();
    void OnDownloadCompletion();
    void OnEntranceDownloadCompletion();
    void OnCurrentChangedIndex(const QModelIndex& index);
    void OnGetListViewWheelEnd();
    void OnEnterPressPlateNumComplete();
    void OnStackedWidgetCurrentChange(int index);
    void OnPixmapForImageShow(int x, int y);
    void OnEntrancePlateNumComplete(const QString& plate);
    void OnUpdateMatchPicPos();
    void OnCancelDownload();

private:
    void ShowPlateToSearch(const QString& plate);
    struct DownloadState;
    struct PictureJobs;

    void DealCharging();
    void CopyEntranceFromPlate();
    // Asks the park event server off the GUI thread; false when it cannot be asked.
    bool QueryLastPassVehicle(const QString& plate);
    void OnLastPassVehicle(unsigned search, const QString& text, bool sent, const std::vector<ChargeInfoData>& answer);
    void OnMatchingText(const QString& text);
    // The candidates of an answer: false when the panel was reset or
    // destroyed while their pictures downloaded.
    bool MatchCandidates(const QString& text);
    void DealEntranceInfo();
    bool UpdateChargeToCMS(double dChargeAmount);
    void ResetMatching();
    void HideChargeDetails();
    void SearchByHand();
    void ShowExitTimeAndType(const char* signature);
    void AddPlaceholderItems(int page);
    void DownloadPictures(const std::vector<std::string>& urls);
    void LoadLargePictures(const std::vector<ImageData>& pictures);
    void LoadThumbnails(const std::vector<ImageData>& pictures);
    // Decodes a candidate picture: the default picture without bytes, an
    // empty one (and a notice) for bytes that are no picture.
    QPixmap DecodeCandidatePicture(const ImageData& picture);
    std::vector<std::string> CandidateUrls() const;
    bool IsShownAndNotMinimized() const;
    void ShowMatchingCarPicIfShown();

    std::unique_ptr<Ui::CChargingWidgetUI> m_pUi;
    MatchImageShow* m_pMatchImageShow = nullptr;
    std::shared_ptr<PlateInfo> m_pLicensePlateData;
    ChargeInfoData m_struChargeInfo;
    double m_dChargeAmount = 0;
    std::int64_t m_tmStopTime = 0;
    std::int64_t m_tmEntranceTime = 0;
    std::string m_strOwnerName;
    std::vector<ChargeInfoData> m_vecEntranceInfo;
    // m_bDownloadFinished and m_bDownloadCancelled, shared with the waiting
    // pool thread (which may outlive the panel).
    std::shared_ptr<DownloadState> m_pDownload;
    // The picture jobs of both downloaders: the end of a job a reset stopped
    // belongs to no record any more.
    std::unique_ptr<PictureJobs> m_pMatchJobs;
    std::unique_ptr<PictureJobs> m_pEntranceJobs;
    // Counts the resets: a search whose wait outlived a reset goes no further.
    unsigned m_nSearchSerial = 0;
    // Queries on their way; whether the current search waits for its answer;
    // whether the lane waits for SignalChargingSettled.
    int m_nPendingQueries = 0;
    bool m_bAwaitingAnswer = false;
    bool m_bSettlePending = false;
    CPLImageDownLoadControllor* m_pMatchDownloader = nullptr;
    CPLImageDownLoadControllor* m_pEntranceDownloader = nullptr;
    int m_nChargeRuleType = 3;
    QMap<QString, QPixmap> m_mapLargePixmap;
    QMap<QString, QString> m_mapPlateNo;
    QStandardItemModel* m_pListModel = nullptr;
    CMatchingCarPic* m_pMatchingCarPic = nullptr;
    QTimer* m_pPosTimer = nullptr;
    int m_nCurPage = 0;
    int m_nPageSize = kPageSize;
};

} // namespace ParkingLot
