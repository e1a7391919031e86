#pragma once

#include "controller/ParkingLot/PLSearch/RecordClipDownloader.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderObserver.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <set>

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace ParkingLot {

class CCSVParser;
class CPLImageDownLoadControllor;
class CParkingLotBackupResultModel;
class CParkingDurationBackupResultModel;
class CPlateRecgnitionBackupResultModel;

// Exports the passage records the record search page selected into a folder
// of its own: a CSV file with a row per record and, on request, the plate and
// vehicle pictures, a clip per record and a copy of the player. Runs on the
// GUI thread; a row is written as soon as its pictures and clip are settled,
// in record order. A requested file that could not be saved has the reason in
// its cell, and the end notice counts them instead of claiming success.
class CBackupVehicleInfoObject : public QObject,
                                 public CorvelGUIToolkit::CObjectSingleton<CBackupVehicleInfoObject> {
    Q_OBJECT

public:
    // Roles of the export items' column 0.
    enum Role {
        RoleRecordKey = 1131,
        RoleOwner = 1132,
        RoleCountry = 1137,
        RoleDirection = 1138,
        RoleParkingType = 1139,
        RolePassRule = 1140,
        RolePassTime = 1141,
        RolePlatePictureUrl = 1143,
        RoleVehiclePictureUrl = 1144,
        RoleCameraId = 1145,
        RolePlatePictureName = 1146,
        RoleVehiclePictureName = 1147,
        RoleClipName = 1148,
        RolePlate = 1149,
        RoleEntranceName = 1150,
        RoleParkingLotName = 1151,
        RoleVehicleColor = 1153,
        RoleVehicleType = 1154,
        RoleVehicleBrand = 1155,
        RoleCameraName = 1157,
        RoleRecordKind = 1158,
        RoleVehicleList = 1159,
        RoleEnterTime = 1161,
        RoleExitTime = 1162,
        RoleParkingDuration = 1163,
    };

    explicit CBackupVehicleInfoObject(QObject* parent = nullptr);
    ~CBackupVehicleInfoObject() override;
    using CorvelGUIToolkit::CObjectSingleton<CBackupVehicleInfoObject>::Instance;
    static CBackupVehicleInfoObject* CurrentInstance() { return Instance(); }

    // Takes the items over, deleting the previous ones.
    void SetBackupItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items);
    // kind: 0 car-park records, 1 plate-recognition records.
    bool StartBackup(const QString& folder, bool platePicture, bool vehiclePicture, bool clip, bool player,
                     int kind, bool country, bool entranceExit);
    bool IsBackingUp() const { return m_bRunning; }
    // The pages' tests stand in for an export under way.
    void SetBackingUp(bool running) { m_bRunning = running; }
    void StopBackup();
    void Reset();

    // The export folder of the running export (with its own sub-folder).
    QString ExportFolder() const { return m_strExportFolder; }
    QString CsvPath() const;

    // The clip download of later exports; without one every clip fails.
    static void SetClipDownloaderFactory(RecordClipDownloaderFactory factory);
    // Tests stand in for the picture servers; takes the controllers over.
    void ReplacePictureControllers(CPLImageDownLoadControllor* plate, CPLImageDownLoadControllor* vehicle);

    // Why a requested picture or clip is not in the export.
    enum class Missing {
        None,
        NoPicture,      // the record has none
        NoRecording,    // the recorder has nothing for that time
        NoCamera,       // the record's camera is not known here
        RecorderLogin,  // the recorder refused the log-in
        SearchFailed,   // the recording search failed
        DownloadFailed, // the server or recorder failed to deliver it
        WriteFailed,    // it arrived but could not be written
    };
    // The short text of a reason, as the CSV cell and the notice show it.
    static QString MissingText(Missing why);

    // The file name of a server-given name, made safe for one path component.
    static QString SafeFileName(const QString& name);
    // The path of a name inside the folder; empty when it would leave it.
    static QString PathInside(const QString& folder, const QString& name);

Q_SIGNALS:
    void SignalUpdataProgress(int done, int total);
    void SignalBacupFinished();
    void SignalStartBackupAll();

private Q_SLOTS:
    void DownloadAllStart();
    void OnDownLoadLPRPictureFinish();
    void OnDownLoadVehiclePictureFinish();
    void OnSaveLPRPictureToLocal(ParkingLot::CImageDownloaderObserver::Param param);
    void OnSaveVehiclePictureToLocal(ParkingLot::CImageDownloaderObserver::Param param);
    void OnPlaybackDownloadEvent(ParkingLot::CPlaybackDownloadEvent event);

private:
    void ConnectPictureController(CPLImageDownLoadControllor* controller, bool plate);
    // Whether the controller's notices are of the job this export started.
    bool IsOwnJob(bool plate) const;
    void BuildExportRows();
    void StartDownloadPictures(bool plate);
    void OnSavePictureToLocal(const CImageDownloaderObserver::Param& param, bool plate);
    void OnDownLoadPictureFinish(bool plate);
    void OnStartDownloadVideo();
    bool LoginPlayBackStore(unsigned cameraId);
    void CopyPlayer();
    int RowOfPicture(const QString& url, bool plate, int index) const;
    void SetPictureCell(int index, bool plate, const QString& name);
    void SetRecordFileCell(int index);
    void SetClipMissing(int index, Missing why);
    // Gives every requested file cell still empty its reason and counts it.
    void FillMissingCells(int index, CorvelGUIToolkit::CTreeViewItem* row);
    // The end notice: success only when every requested file was written.
    QString EndNotice(bool csvWritten, bool& whole) const;
    void UpdateProgress(int n);
    int GetMinProgress() const;
    void EmitProgress();
    void WriteExportLog(int total);
    CParkingLotBackupResultModel* CarParkModel() const;
    void AdvanceClip();

    QList<CorvelGUIToolkit::CTreeViewItem*> m_listBackupItems;
    bool m_bPlatePicture = false;
    bool m_bVehiclePicture = false;
    bool m_bClip = false;
    bool m_bPlayer = false;
    bool m_bCountry = false;
    bool m_bEntranceExit = true;
    int m_nKind = 0;
    QString m_strExportFolder;
    QString m_strPictureFolder;
    QString m_strVideoFolder;
    QString m_strPlayerFolder;
    QString m_strCsvName;
    bool m_bRunning = false;
    QPointer<CPLImageDownLoadControllor> m_pPlateController;
    QPointer<CPLImageDownLoadControllor> m_pVehicleController;
    std::unique_ptr<IRecordClipDownloader> m_pClipDownloader;
    int m_nRowCounter = -1;
    int m_nPlateCounter = -1;
    int m_nVehicleCounter = -1;
    int m_nClipCounter = -1;
    int m_nPlateJob = -1; // the picture jobs this export started; -1 none
    int m_nVehicleJob = -1;
    int m_nRecordCount = 0;
    QList<CorvelGUIToolkit::CTreeViewItem*> m_listExportRows;
    std::set<unsigned> m_setLoggedCameras;
    CParkingLotBackupResultModel* m_pParkingLotModel = nullptr;
    // Per record: why its plate picture, vehicle picture or clip is missing.
    QVector<Missing> m_vecPlateMissing;
    QVector<Missing> m_vecVehicleMissing;
    QVector<Missing> m_vecClipMissing;
    // Counted as the rows are written.
    int m_nPicturesAsked = 0;
    int m_nClipsAsked = 0;
    std::map<Missing, int> m_mapPicturesMissing;
    std::map<Missing, int> m_mapClipsMissing;
    bool m_bPlayerFailed = false;
    CParkingDurationBackupResultModel* m_pDurationModel = nullptr;
    CPlateRecgnitionBackupResultModel* m_pPlateModel = nullptr;
    bool m_bCancel = false;
    bool m_bClipRunning = false;
    std::unique_ptr<CCSVParser> m_pCSVParser;
    // Lets queued clip events tell which downloader they came from.
    std::shared_ptr<int> m_spClipGeneration;
};

} // namespace ParkingLot

