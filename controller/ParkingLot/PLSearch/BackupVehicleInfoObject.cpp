/*
 * Exports passage records (entrance/exit passes, parking durations, or plate recognitions as kind
 * 1) into a new timestamped folder holding one CSV file and, as asked, their pictures, ten-second
 * clips and a copy of the player. StartBackup resets all state, rebuilds the header model, makes
 * the folders, opens the CSV and queues DownloadAllStart. That builds one export row per record,
 * starts the plate and vehicle picture downloads and the first clip, then walks the rows. Four
 * counters (rows, plate pictures, vehicle pictures, clips) advance as their parts finish, and
 * UpdateProgress writes a row only once every counter has reached it, filling in a reason for any
 * missing file. When all four pass the last record, the CSV is closed, the end notice shown and
 * the operation-log entry written.
 */
#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"

#include "controller/ParkingLot/PLSearch/BackupResultModel.h"
#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/Public/DeviceLoginWaitEx.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/Wait.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <Mediafen/engine/Wire.h>
#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/FileUtil.h>
#include <Plinth/Log.h>
#include <tessel/ICamera.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <list>
#include <string>

namespace ParkingLot {

namespace {

constexpr const char* kLogger = "PLSearch";

// One factory serves all instances; while it is empty no clip downloader is made, and each asked
// clip is reported as a failed download.
RecordClipDownloaderFactory& ClipFactory()
{
    static RecordClipDownloaderFactory factory;
    return factory;
}

// Reads the role from column 0; a null item gives an empty text, which later becomes an empty path
// or cell.
QString RoleText(const CorvelGUIToolkit::CTreeViewItem* item, int role)
{
    return item ? item->Data(0, role).toString() : QString();
}

} // namespace

CBackupVehicleInfoObject::CBackupVehicleInfoObject(QObject* parent)
    : QObject(parent),
      m_pParkingLotModel(new CParkingLotBackupResultModel(this)),
      m_pDurationModel(new CParkingDurationBackupResultModel(this)),
      m_pPlateModel(new CPlateRecgnitionBackupResultModel(this)),
      m_pCSVParser(std::make_unique<CCSVParser>())
{
    qRegisterMetaType<CImageDownloaderObserver::Param>("CImageDownloaderObserver::Param");
    qRegisterMetaType<CPlaybackDownloadEvent>("CPlaybackDownloadEvent");
    // The first controller serves plate pictures and the second vehicle pictures; both are
    // children of this object.
    ConnectPictureController(new CPLImageDownLoadControllor(this), true);
    ConnectPictureController(new CPLImageDownLoadControllor(this), false);
    // Queued, so StartBackup returns to its caller before any download starts.
    connect(this, &CBackupVehicleInfoObject::SignalStartBackupAll, this, &CBackupVehicleInfoObject::DownloadAllStart,
            Qt::QueuedConnection);
}

CBackupVehicleInfoObject::~CBackupVehicleInfoObject()
{
    // Reset frees the export rows; the source items are freed here, since SetBackupItems gave them
    // to this object.
    Reset();
    qDeleteAll(m_listBackupItems);
    m_listBackupItems.clear();
}

void CBackupVehicleInfoObject::SetClipDownloaderFactory(RecordClipDownloaderFactory factory)
{
    ClipFactory() = std::move(factory);
}

void CBackupVehicleInfoObject::ConnectPictureController(CPLImageDownLoadControllor* controller, bool plate)
{
    if (plate)
        m_pPlateController = controller;
    else
        m_pVehicleController = controller;
    // A null controller is stored too, and a later picture download on that side is then handled
    // as refused.
    if (!controller)
        return;
    // The controller hands its notices over on the GUI thread, the picture
    // kept in it until its next job: no thread waits for this one.
    connect(controller, &CPLImageDownLoadControllor::SignalDownLoadFinished, this,
            plate ? &CBackupVehicleInfoObject::OnDownLoadLPRPictureFinish
                  : &CBackupVehicleInfoObject::OnDownLoadVehiclePictureFinish);
    connect(controller, &CPLImageDownLoadControllor::SignalUpdateImageDownLoaderState, this,
            plate ? &CBackupVehicleInfoObject::OnSaveLPRPictureToLocal
                  : &CBackupVehicleInfoObject::OnSaveVehiclePictureToLocal);
}

bool CBackupVehicleInfoObject::IsOwnJob(bool plate) const
{
    const CPLImageDownLoadControllor* controller = plate ? m_pPlateController.data() : m_pVehicleController.data();
    const int job = plate ? m_nPlateJob : m_nVehicleJob;
    // A notice counts only if the controller is still on the job recorded when this export started
    // it; Reset sets the job to -1, so notices after a stop or before a start are dropped.
    return controller && job >= 0 && controller->CurrentJob() == job;
}

void CBackupVehicleInfoObject::ReplacePictureControllers(CPLImageDownLoadControllor* plate,
                                                         CPLImageDownLoadControllor* vehicle)
{
    // The old controllers are deleted, and the new ones are reparented so they are deleted with
    // this object; either may be null.
    delete m_pPlateController.data();
    delete m_pVehicleController.data();
    for (CPLImageDownLoadControllor* controller : {plate, vehicle}) {
        if (controller)
            controller->setParent(this);
    }
    ConnectPictureController(plate, true);
    ConnectPictureController(vehicle, false);
}

void CBackupVehicleInfoObject::SetBackupItems(const QList<CorvelGUIToolkit::CTreeViewItem*>& items)
{
    // Takes the items over and frees the previous list.
    qDeleteAll(m_listBackupItems);
    m_listBackupItems = items;
}

QString CBackupVehicleInfoObject::CsvPath() const
{
    // The export folder ends with a slash, so plain concatenation gives the file's path.
    return m_strExportFolder + m_strCsvName;
}

QString CBackupVehicleInfoObject::MissingText(Missing why)
{
    switch (why) {
    case Missing::None: break;
    case Missing::NoPicture: return tr("no picture");
    case Missing::NoRecording: return tr("no recording");
    case Missing::NoCamera: return tr("camera unknown");
    case Missing::RecorderLogin: return tr("recorder log-in failed");
    case Missing::SearchFailed: return tr("recording search failed");
    case Missing::DownloadFailed: return tr("download failed");
    case Missing::WriteFailed: return tr("write failed");
    }
    // Missing::None has no text.
    return QString();
}

QString CBackupVehicleInfoObject::SafeFileName(const QString& name)
{
    // Names come from server data (plate numbers): no separators, no
    // parent-folder steps, nothing a file system refuses.
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool reserved = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                              c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
                              c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|');
        // Example: "AB/12:3" becomes "AB_12_3"; control characters and DEL also become
        // underscores.
        safe += (reserved || c.unicode() < 0x20 || c.unicode() == 0x7f) ? QLatin1Char('_') : c;
    }
    // Repeated until no pair remains, since a replacement can leave a new one: "a...b" becomes
    // "a_.b".
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QLatin1String("_"));
    return safe;
}

QString CBackupVehicleInfoObject::PathInside(const QString& folder, const QString& name)
{
    const QString safe = SafeFileName(name);
    if (safe.isEmpty() || folder.isEmpty())
        return QString();
    // Both paths are cleaned, which drops the folder's trailing slash, and the result must lie
    // strictly below the folder; a name such as "." cleans to the folder itself and gets an empty
    // path.
    const QString base = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + safe);
    if (!path.startsWith(base + QLatin1Char('/')))
        return QString();
    return path;
}

CParkingLotBackupResultModel* CBackupVehicleInfoObject::CarParkModel() const
{
    // Entrance/exit exports use the passing-time model, and the other car-park exports use the
    // duration model.
    return m_bEntranceExit ? m_pParkingLotModel : m_pDurationModel;
}

bool CBackupVehicleInfoObject::StartBackup(const QString& folder, bool platePicture, bool vehiclePicture, bool clip,
                                           bool player, int kind, bool country, bool entranceExit)
{
    // Cancel is cleared before Reset so the new export is not seen as stopped; Reset then clears
    // the options, sets the counters and job ids to -1 and empties the per-export tallies.
    m_bCancel = false;
    Reset();
    m_bPlatePicture = platePicture;
    m_bVehiclePicture = vehiclePicture;
    m_bClip = clip;
    m_bPlayer = player;
    m_nKind = kind;
    m_bCountry = country;
    m_bEntranceExit = entranceExit;
    m_bRunning = true;
    // The export covers the items present now; the three reason vectors get one entry per record,
    // all None until a part fails.
    m_nRecordCount = m_listBackupItems.size();
    m_vecPlateMissing.fill(Missing::None, m_nRecordCount);
    m_vecVehicleMissing.fill(Missing::None, m_nRecordCount);
    m_vecClipMissing.fill(Missing::None, m_nRecordCount);
    // The counters are -1 after Reset, so this first progress shows 1.
    EmitProgress();

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString subFolder;
    // Each kind gets a fresh model whose header matches this export's options; the column indexes
    // for picture and clip cells come from it.
    if (kind == 1) {
        subFolder = QStringLiteral("VUZI Search Data_");
        m_strCsvName = tr("VUZI Search Data.csv");
        delete m_pPlateModel;
        m_pPlateModel = new CPlateRecgnitionBackupResultModel(this);
        m_pPlateModel->InitHeader(m_bVehiclePicture, m_bClip);
    } else if (entranceExit) {
        subFolder = QStringLiteral("Entrance Exit Data_");
        m_strCsvName = tr("Entrance Exit Data.csv");
        delete m_pParkingLotModel;
        m_pParkingLotModel = new CParkingLotBackupResultModel(this);
        m_pParkingLotModel->InitHeader(m_bCountry, m_bPlatePicture, m_bVehiclePicture, m_bClip);
    } else {
        subFolder = QStringLiteral("Parking Duration Data_");
        m_strCsvName = tr("Parking Duration Data.csv");
        delete m_pDurationModel;
        m_pDurationModel = new CParkingDurationBackupResultModel(this);
        m_pDurationModel->InitHeader(m_bCountry, m_bPlatePicture, m_bVehiclePicture, m_bClip);
    }
    // Example: folder "out" with kind 1 gives "out/VUZI Search Data_" followed by the
    // fourteen-digit local time and a slash; the CSV and the Picture, Video and Player folders lie
    // inside it.
    m_strExportFolder = QDir(folder).filePath(subFolder + stamp) + QLatin1Char('/');

    // Only answer 1 of the dialog goes on into an existing folder of that name.
    if (QFileInfo::exists(m_strExportFolder) &&
        CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(
            tr("Information"), tr("A file with the same name exists in the directory, Replace it?")) != 1) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Cancel"), nullptr, false);
        return false;
    }
    // Each export has a folder of its own: a killed one's half files lie in an earlier one.
    Plinth::FileUtil::RemoveStaleTemporariesInFolders(CorvelGUIToolkit::ConvertFromUnicode(folder), subFolder.toStdString());
    Plinth::FileUtil::MakeFullPathDir(CorvelGUIToolkit::ConvertFromUnicode(m_strExportFolder));
    if (m_bPlatePicture || m_bVehiclePicture) {
        m_strPictureFolder = m_strExportFolder + QStringLiteral("Picture/");
        Plinth::FileUtil::MakeFullPathDir(CorvelGUIToolkit::ConvertFromUnicode(m_strPictureFolder));
    }
    if (m_bClip) {
        m_strVideoFolder = m_strExportFolder + QStringLiteral("Video/");
        Plinth::FileUtil::MakeFullPathDir(CorvelGUIToolkit::ConvertFromUnicode(m_strVideoFolder));
    }
    if (m_bPlayer) {
        m_strPlayerFolder = m_strExportFolder + QStringLiteral("Player/");
        Plinth::FileUtil::MakeFullPathDir(CorvelGUIToolkit::ConvertFromUnicode(m_strPlayerFolder));
    }

    // The CSV name is a translated text, so the ".csv" check also refuses a translation that
    // changed its ending.
    const QString path = CsvPath();
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(tr("The format is not supported."), nullptr);
        return false;
    }
    if (!m_pCSVParser->Open(path)) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Opening file failed."), nullptr, false);
        return false;
    }
    // Queued: the downloads start on a later event-loop pass.
    Q_EMIT SignalStartBackupAll();
    return true;
}

void CBackupVehicleInfoObject::DownloadAllStart()
{
    // A stop between StartBackup and this pass leaves nothing to do.
    if (!m_bRunning || m_bCancel)
        return;
    // Export rows must exist before any picture notice, since UpdateProgress and the cell setters
    // read them by record index.
    BuildExportRows();
    StartDownloadPictures(true);
    StartDownloadPictures(false);
    if (m_bClip && ClipFactory()) {
        m_pClipDownloader = ClipFactory()();
        if (m_pClipDownloader) {
            // Each export gets a fresh generation token; Reset drops it, so the weak pointer in an
            // older downloader's handler expires and its events are ignored.
            m_spClipGeneration = std::make_shared<int>(0);
            std::weak_ptr<int> generation = m_spClipGeneration;
            QPointer<CBackupVehicleInfoObject> self(this);
            // The handler may be called on another thread; each event is posted to this object's
            // thread and delivered only while both the object and this export's token live.
            m_pClipDownloader->SetEventHandler([self, generation](const CPlaybackDownloadEvent& event) {
                // Events of a downloader that was replaced meanwhile are dropped.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, generation, event] {
                        if (self && !generation.expired())
                            self->OnPlaybackDownloadEvent(event);
                    },
                    Qt::QueuedConnection);
            });
        }
    }
    // Starts the first clip, or marks clips done when none are asked or none could start.
    OnStartDownloadVideo();
    if (m_bPlayer && !m_bCancel)
        CopyPlayer();
    // The row counter runs up to the record count itself; each step writes every row that the
    // other counters have caught up with, and the last step can end the export. UpdateProgress
    // waits between rows, so picture and clip notices are handled during this loop.
    for (int i = 0; i <= m_nRecordCount && m_bRunning && !m_bCancel; ++i) {
        m_nRowCounter = i;
        UpdateProgress(i);
    }
}

void CBackupVehicleInfoObject::BuildExportRows()
{
    for (CorvelGUIToolkit::CTreeViewItem* item : qAsConst(m_listBackupItems)) {
        auto* row = new CorvelGUIToolkit::CTreeViewItem;
        // Copies the roles that later steps need: the record key, both picture URLs, and the
        // record kind that selects the model.
        for (int role : {RoleRecordKey, RolePlatePictureUrl, RoleVehiclePictureUrl, RoleRecordKind})
            row->SetData(0, item->Data(0, role), role);
        QStringList cells;
        // The cell order must match the chosen model's InitHeader captions; the picture and
        // record-file columns after them stay empty here and are filled when the files arrive, or
        // with a reason at the end.
        if (m_nKind == 1) {
            cells << RoleText(item, RolePlate) << RoleText(item, RoleVehicleColor) << RoleText(item, RoleVehicleType)
                  << RoleText(item, RoleVehicleBrand) << RoleText(item, RoleCameraName)
                  << RoleText(item, RoleVehicleList) << RoleText(item, RolePassTime);
        } else {
            cells << RoleText(item, RolePlate) << RoleText(item, RoleOwner);
            if (m_bCountry)
                cells << RoleText(item, RoleCountry);
            cells << RoleText(item, RoleParkingType);
            if (m_bEntranceExit) {
                cells << RoleText(item, RoleParkingLotName) + tr("--") + RoleText(item, RoleEntranceName);
                cells << RoleText(item, RoleVehicleList) << RoleText(item, RolePassRule);
                const QVariant direction = item->Data(0, RoleDirection);
                const QString enter = RoleText(item, RoleEnterTime);
                const QString exit = RoleText(item, RoleExitTime);
                QString passing;
                // Direction 1 takes the exit time and 0 the enter time; without a valid direction
                // the exit time is used unless it is empty.
                if (direction.isValid() && direction.toInt() == 1)
                    passing = exit;
                else if (direction.isValid() && direction.toInt() == 0)
                    passing = enter;
                else
                    passing = exit.isEmpty() ? enter : exit;
                cells << passing;
            } else {
                cells << RoleText(item, RoleParkingLotName) << RoleText(item, RoleVehicleList)
                      << RoleText(item, RolePassRule) << RoleText(item, RoleEnterTime)
                      << RoleText(item, RoleExitTime) << RoleText(item, RoleParkingDuration);
            }
        }
        for (int column = 0; column < cells.size(); ++column)
            row->SetText(column, cells.at(column));
        m_listExportRows.append(row);
    }
}

void CBackupVehicleInfoObject::StartDownloadPictures(bool plate)
{
    int& counter = plate ? m_nPlateCounter : m_nVehicleCounter;
    // A side not asked is marked done at once so it never holds back progress.
    if (!(plate ? m_bPlatePicture : m_bVehiclePicture)) {
        counter = m_nRecordCount;
        return;
    }
    // One URL per record, empty ones included, so list positions follow the record order.
    std::list<std::string> urls;
    for (CorvelGUIToolkit::CTreeViewItem* item : qAsConst(m_listBackupItems))
        urls.push_back(CorvelGUIToolkit::ConvertFromUnicode(
            RoleText(item, plate ? RolePlatePictureUrl : RoleVehiclePictureUrl)));
    CPLImageDownLoadControllor* controller = plate ? m_pPlateController.data() : m_pVehicleController.data();
    // An absent controller, or one that refuses the list, ends that side through the finish path,
    // which lets the remaining rows be written with reasons filled in.
    if (!urls.empty() && !(controller && controller->StartDownLoad(urls))) {
        PLINTH_ASSERT(false);
        OnDownLoadPictureFinish(plate);
    } else if (urls.empty()) {
        counter = m_nRecordCount;
    } else {
        // Only this job's notices count; a stopped export's come late.
        (plate ? m_nPlateJob : m_nVehicleJob) = controller->CurrentJob();
    }
}

void CBackupVehicleInfoObject::OnSaveLPRPictureToLocal(CImageDownloaderObserver::Param param)
{
    if (IsOwnJob(true))
        OnSavePictureToLocal(param, true);
}

void CBackupVehicleInfoObject::OnSaveVehiclePictureToLocal(CImageDownloaderObserver::Param param)
{
    if (IsOwnJob(false))
        OnSavePictureToLocal(param, false);
}

void CBackupVehicleInfoObject::OnSavePictureToLocal(const CImageDownloaderObserver::Param& param, bool plate)
{
    // Notices of state 3 are ignored, as are those after a stop or when no picture folder was
    // made.
    if (param.nState == 3 || m_bCancel || m_strPictureFolder.isEmpty())
        return;
    int& counter = plate ? m_nPlateCounter : m_nVehicleCounter;
    CPLImageDownLoadControllor* controller = plate ? m_pPlateController.data() : m_pVehicleController.data();
    if (!controller) {
        // Without a controller, the side is marked done.
        counter = m_nRecordCount;
        return;
    }
    const QString url = CorvelGUIToolkit::ConvertToUnicode(param.strUrl);
    const int index = RowOfPicture(url, plate, param.nIndex);
    CorvelGUIToolkit::CTreeViewItem* item = m_listBackupItems.value(index);
    Missing why = Missing::None;
    ImageData image;
    // A record without a URL counts as having no picture; a state other than 1, or an image the
    // controller no longer holds, counts as a failed download.
    if (url.isEmpty()) {
        why = Missing::NoPicture;
    } else if (param.nState != 1 || !controller->GetImage(image, param.strUrl)) {
        why = Missing::DownloadFailed;
        PLINTH_LOG_INFO(kLogger, "[%s] %s picture not downloaded, url %s", __FUNCTION__, plate ? "plate" : "vehicle",
                        param.strUrl.c_str());
    } else {
        const QString path =
            PathInside(m_strPictureFolder, RoleText(item, plate ? RolePlatePictureName : RoleVehiclePictureName));
        QImage picture;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        // The bytes are decoded and saved again as JPEG in memory, so the file holds a decodable
        // picture; bytes that do not decode count as a failed download.
        if (!image.pData ||
            !picture.loadFromData(reinterpret_cast<const uchar*>(image.pData), static_cast<int>(image.nDataLen))) {
            why = Missing::DownloadFailed; // the server's bytes are no picture
        } else if (path.isEmpty() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "jpeg") ||
                   // Whole or not at all: the export's pictures are replaced in one step.
                   !Plinth::FileUtil::WritePicture(QFile::encodeName(path).toStdString(), jpeg.constData(),
                                                   static_cast<std::size_t>(jpeg.size()))) {
            why = Missing::WriteFailed;
            PLINTH_LOG_INFO(kLogger, "[%s] picture not written: %s", __FUNCTION__, QFile::encodeName(path).constData());
        } else {
            // The cell gets only the file name, since the CSV lies beside the Picture folder.
            SetPictureCell(index, plate, QFileInfo(path).fileName());
        }
    }
    // The reason is kept per record for FillMissingCells; an index of -1 (a URL of no record)
    // keeps none.
    if (why != Missing::None && index >= 0 && index < m_nRecordCount)
        (plate ? m_vecPlateMissing : m_vecVehicleMissing)[index] = why;
    // The counter only moves forward, to the highest notice index seen, so notices arriving out of
    // order cannot pull it back.
    if (counter < param.nIndex)
        counter = param.nIndex;
    UpdateProgress(counter);
}

int CBackupVehicleInfoObject::RowOfPicture(const QString& url, bool plate, int index) const
{
    // The notice's index is the record's; the URL confirms it (records may
    // share a picture).
    const int role = plate ? RolePlatePictureUrl : RoleVehiclePictureUrl;
    // Example: records 2 and 5 share a URL; a notice with index 5 gives 5, while a notice whose
    // index does not carry that URL gives 2, the first match.
    if (index >= 0 && index < m_listBackupItems.size() && RoleText(m_listBackupItems.at(index), role) == url)
        return index;
    for (int i = 0; i < m_listBackupItems.size(); ++i) {
        if (RoleText(m_listBackupItems.at(i), role) == url)
            return i;
    }
    return -1;
}

void CBackupVehicleInfoObject::SetPictureCell(int index, bool plate, const QString& name)
{
    CorvelGUIToolkit::CTreeViewItem* row = m_listExportRows.value(index);
    if (!row)
        return;
    int column = -1;
    // Plate recognition rows have no plate picture column, so a plate picture leaves them
    // unchanged.
    if (row->Data(0, RoleRecordKind).toInt() == 1)
        column = plate ? -1 : m_pPlateModel->GetVehiclePictureColumn();
    else
        column = plate ? CarParkModel()->GetLPRPictureColumn() : CarParkModel()->GetVehiclePictureColumn();
    if (column >= 0)
        row->SetText(column, name);
}

void CBackupVehicleInfoObject::OnDownLoadLPRPictureFinish()
{
    if (IsOwnJob(true))
        OnDownLoadPictureFinish(true);
}

void CBackupVehicleInfoObject::OnDownLoadVehiclePictureFinish()
{
    if (IsOwnJob(false))
        OnDownLoadPictureFinish(false);
}

void CBackupVehicleInfoObject::OnDownLoadPictureFinish(bool plate)
{
    if (!m_bRunning)
        return;
    int& counter = plate ? m_nPlateCounter : m_nVehicleCounter;
    // Waits at most four times (100 ms for plates, 10 ms for vehicles) for the last record's
    // notice, so late save notices can still land before the side is marked done.
    for (int step = 0; step < 4 && counter != m_nRecordCount - 1 && !m_bCancel; ++step) {
        PLINTH_ASSERT(false);
        CorvelGUIToolkit::qWait(plate ? 100 : 10);
    }
    if (m_bCancel || !m_bRunning)
        return;
    // Setting the counter to the record count lets progress pass every row; rows whose picture
    // never came get a reason in FillMissingCells.
    counter = m_nRecordCount;
    UpdateProgress(counter);
}

void CBackupVehicleInfoObject::AdvanceClip()
{
    ++m_nClipCounter;
    UpdateProgress(m_nClipCounter);
}

void CBackupVehicleInfoObject::OnStartDownloadVideo()
{
    // No clips asked: the clip counter goes straight to the end.
    if (!m_bClip) {
        m_nClipCounter = m_nRecordCount;
        return;
    }
    if (m_nClipCounter >= m_nRecordCount) {
        PLINTH_ASSERT(false);
        UpdateProgress(m_nClipCounter);
        return;
    }
    // The clip counter is the index of the last clip finished, so the next record is counter + 1.
    // Each record either starts one download and returns, with the event handler continuing the
    // chain, or records its reason and moves on.
    while (m_nClipCounter + 1 < m_nRecordCount && m_bRunning && !m_bCancel) {
        const int index = m_nClipCounter + 1;
        CorvelGUIToolkit::CTreeViewItem* item = m_listBackupItems.value(index);
        const unsigned cameraId = item ? item->Data(0, RoleCameraId).toUInt() : 0;
        const QDateTime passTime =
            QDateTime::fromString(RoleText(item, RolePassTime), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const std::int64_t time = passTime.isValid() ? passTime.toSecsSinceEpoch() : 0;
        // The clip spans five seconds on either side of the pass time, ten seconds in all; an
        // unreadable pass time gives 0, so the window is -5 to 5.
        const std::int64_t start = time - 5;
        const std::int64_t stop = time + 5;
        const QString clipPath = PathInside(m_strVideoFolder, RoleText(item, RoleClipName));

        std::shared_ptr<CCamera> camera;
        tessel::ICamera* cameraInterface = nullptr;
        if (CCameraManager::Instance().Find(camera, cameraId) && camera)
            cameraInterface = camera->GetCameraDelegate();
        if (!cameraInterface) {
            SetClipMissing(index, Missing::NoCamera);
            AdvanceClip();
            PLINTH_LOG_INFO(kLogger, "[CBackupVehicleInfoObject::startDownloadVideo] fail, pCamera is NULL ,camera id is %d.",
                            static_cast<int>(cameraId));
            continue;
        }
        // The recorder login is tried only for a camera's first record in this export; Reset
        // clears the set.
        if (m_setLoggedCameras.insert(cameraId).second && !LoginPlayBackStore(cameraId)) {
            SetClipMissing(index, Missing::RecorderLogin);
            AdvanceClip();
            PLINTH_LOG_INFO(kLogger, "[CBackupVehicleInfoObject::LoginPlayBackStore] fail, camera id is %d.",
                            static_cast<int>(cameraId));
            continue;
        }
        std::vector<PlaybackRecordFile> files;
        // Starts as a failed download, which stays when no downloader exists; a failed search or
        // an empty file list replaces it.
        Missing why = Missing::DownloadFailed; // no clip download in this console
        if (m_pClipDownloader) {
            if (!m_pClipDownloader->GetPlaybackFile(files, cameraId, start, stop))
                why = Missing::SearchFailed;
            else if (files.empty())
                why = Missing::NoRecording;
            if (why != Missing::DownloadFailed)
                PLINTH_LOG_INFO(kLogger,
                                "[%s] faild, [GetPlaybackFile faild. camera id %d. start time is %d. stop time is %d]",
                                __FUNCTION__, static_cast<int>(cameraId), static_cast<int>(start),
                                static_cast<int>(stop));
        }
        // A clip name that yields no path inside the video folder counts as a write failure,
        // whatever the search found.
        if (clipPath.isEmpty())
            why = Missing::WriteFailed;
        bool started = false;
        if (m_pClipDownloader && !clipPath.isEmpty() && m_pClipDownloader->SetCamera(cameraInterface)) {
            m_pClipDownloader->SetDownloadPlateVideo(true);
            // A download starts only with at least one recorded file.
            started = !files.empty() && m_pClipDownloader->StartDownloadByTimeWithName(
                                            files, start, stop, CorvelGUIToolkit::ConvertFromUnicode(clipPath));
        }
        if (started) {
            // Marks a clip in flight; OnPlaybackDownloadEvent accepts events only while this is
            // set.
            m_bClipRunning = true;
            return;
        }
        SetClipMissing(index, why);
        AdvanceClip();
        PLINTH_LOG_INFO(kLogger,
                        "[%s] faild, [StartDownloadByTimeWithName faidl. camera id %d. start time is %d. stop time is %d]",
                        __FUNCTION__, static_cast<int>(cameraId), static_cast<int>(start), static_cast<int>(stop));
    }
    if (m_bCancel || !m_bRunning)
        return;
    // All records were handled without a download left running, so the clip side is done.
    m_nClipCounter = m_nRecordCount;
    UpdateProgress(m_nClipCounter);
}

bool CBackupVehicleInfoObject::LoginPlayBackStore(unsigned cameraId)
{
    if (!m_pClipDownloader)
        return false;
    std::string storeName;
    PlaybackStoreParam store;
    if (!m_pClipDownloader->GetPlayBackStore(storeName, store, cameraId))
        return false;
    // A store id of -1 needs no login and counts as success.
    if (store.storeId == -1)
        return true;
    CDeviceLoginWaitEx waiter;
    CDeviceLoginWaitEx::LoginRequest request;
    request.id = store.storeId;
    request.category = store.deviceCategory;
    if (waiter.LoginNoWait(request) < 0) {
        // The store's own error is set as the last error when the login cannot start.
        Plinth::Error::SetLastError(store.errorModule, store.errorCode);
        return false;
    }
    return true;
}

void CBackupVehicleInfoObject::OnPlaybackDownloadEvent(CPlaybackDownloadEvent event)
{
    if (m_bCancel || !m_bRunning || !m_bClipRunning)
        return;
    // Only event types 4 and 5 end a clip: 5 fills the record-file cell, and 4 records a reason;
    // other events are ignored.
    if (event.GetEventType() != 4 && event.GetEventType() != 5)
        return;
    m_bClipRunning = false;
    // The counter moves to the index of the clip that just ended.
    ++m_nClipCounter;
    if (event.GetEventType() == 5) {
        SetRecordFileCell(m_nClipCounter);
    } else {
        // The recorder sent nothing for that time, the clip could not be
        // written, or a peer failed.
        const auto is = [&event](const Mediafen::engine::ErrorPair& error) {
            return event.GetValueA() == error.module && event.GetValueB() == error.code;
        };
        SetClipMissing(m_nClipCounter, is(Mediafen::engine::Errors::kNoRecording)       ? Missing::NoRecording
                                       : is(Mediafen::engine::Errors::kCreateFileFailed) ? Missing::WriteFailed
                                                                                         : Missing::DownloadFailed);
    }
    UpdateProgress(m_nClipCounter);
    // Goes on with the next record's clip.
    if (m_bRunning && !m_bCancel)
        OnStartDownloadVideo();
}

void CBackupVehicleInfoObject::SetRecordFileCell(int index)
{
    CorvelGUIToolkit::CTreeViewItem* item = m_listBackupItems.value(index);
    CorvelGUIToolkit::CTreeViewItem* row = m_listExportRows.value(index);
    if (!item || !row)
        return;
    const int column = row->Data(0, RoleRecordKind).toInt() == 1 ? m_pPlateModel->GetRecordFileColumn()
                                                                  : CarParkModel()->GetRecordFileColumn();
    // The cell shows only the clip's file name, computed the same way as the download path.
    const QString path = PathInside(m_strVideoFolder, RoleText(item, RoleClipName));
    if (column >= 0 && !path.isEmpty())
        row->SetText(column, QFileInfo(path).fileName());
}

void CBackupVehicleInfoObject::SetClipMissing(int index, Missing why)
{
    if (index >= 0 && index < m_vecClipMissing.size())
        m_vecClipMissing[index] = why;
}

void CBackupVehicleInfoObject::CopyPlayer()
{
    QDir playerFolder(m_strPlayerFolder);
    // The player is copied from "3rdTools/Clipview" under the program's folder into
    // Player/Clipview; a failure is kept for the end notice and also shown at once.
    const QString source =
        CorvelGUIToolkit::ConvertToUnicode(Plinth::FileUtil::GetCurExeDir()) + QStringLiteral("3rdTools/Clipview");
    if (!playerFolder.exists() || !playerFolder.isReadable() ||
        !Plinth::FileUtil::CopyFileOverwrite(CorvelGUIToolkit::ConvertFromUnicode(source),
                                             CorvelGUIToolkit::ConvertFromUnicode(m_strPlayerFolder +
                                                                                  QStringLiteral("Clipview")))) {
        m_bPlayerFailed = true;
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(tr("Copy Clipview Failed"), nullptr, false);
    }
}

void CBackupVehicleInfoObject::FillMissingCells(int index, CorvelGUIToolkit::CTreeViewItem* row)
{
    const bool plateKind = row->Data(0, RoleRecordKind).toInt() == 1;
    const CParkingLotBackupResultModel* model = plateKind ? m_pPlateModel : CarParkModel();
    // Holds references to the tallies, so the const array below can still count asked and missing
    // files.
    struct Cell {
        bool asked;
        int column;
        Missing why;
        std::map<Missing, int>& missing;
        int& asking;
    };
    // Plate and vehicle pictures share one tally of asked and missing pictures; clips have their
    // own.
    const Cell cells[] = {
        {m_bPlatePicture, model->GetLPRPictureColumn(), m_vecPlateMissing.value(index), m_mapPicturesMissing,
         m_nPicturesAsked},
        {m_bVehiclePicture, model->GetVehiclePictureColumn(), m_vecVehicleMissing.value(index),
         m_mapPicturesMissing, m_nPicturesAsked},
        {m_bClip, model->GetRecordFileColumn(), m_vecClipMissing.value(index), m_mapClipsMissing, m_nClipsAsked},
    };
    for (const Cell& cell : cells) {
        if (!cell.asked || cell.column < 0)
            continue;
        // Each asked column of a written row counts once toward the total asked, whether its file
        // came or not.
        ++cell.asking;
        if (!row->Text(cell.column).isEmpty())
            continue;
        // A file whose end was never told (its notice did not come) is the
        // peer's failure.
        const Missing why = cell.why == Missing::None ? Missing::DownloadFailed : cell.why;
        row->SetText(cell.column, MissingText(why));
        ++cell.missing[why];
    }
}

QString CBackupVehicleInfoObject::EndNotice(bool csvWritten, bool& whole) const
{
    whole = false;
    // A CSV that could not be closed is reported alone, as a failed export.
    if (!csvWritten)
        return tr("Export failed. The CSV file could not be written.");
    // Sums one tally and joins its reasons in enum order. Example: 2 without a picture and 1
    // failed download out of 20 asked give "3 of 20 pictures could not be saved (no picture: 2,
    // download failed: 1)".
    const auto reasons = [](const std::map<Missing, int>& missing, int& count) {
        QStringList texts;
        count = 0;
        for (const auto& entry : missing) {
            texts << MissingText(entry.first) + QStringLiteral(": ") + QString::number(entry.second);
            count += entry.second;
        }
        return texts.join(QStringLiteral(", "));
    };
    QStringList parts;
    int count = 0;
    QString why = reasons(m_mapPicturesMissing, count);
    if (count > 0)
        parts << tr("%1 of %2 pictures could not be saved (%3)").arg(count).arg(m_nPicturesAsked).arg(why);
    why = reasons(m_mapClipsMissing, count);
    if (count > 0)
        parts << tr("%1 of %2 clips could not be saved (%3)").arg(count).arg(m_nClipsAsked).arg(why);
    if (m_bPlayerFailed)
        parts << tr("the player could not be copied");
    // Whole only when no picture or clip is missing and the player copy did not fail.
    whole = parts.isEmpty();
    if (whole)
        return tr("Export successful.");
    return tr("Export incomplete: %1.").arg(parts.join(QStringLiteral("; ")));
}

int CBackupVehicleInfoObject::GetMinProgress() const
{
    // Progress is the slowest of the four parts; after Reset all are -1.
    return std::min({m_nRowCounter, m_nPlateCounter, m_nVehicleCounter, m_nClipCounter});
}

void CBackupVehicleInfoObject::EmitProgress()
{
    // Never shows less than 1.
    Q_EMIT SignalUpdataProgress(std::max(1, GetMinProgress()), m_nRecordCount);
}

void CBackupVehicleInfoObject::UpdateProgress(int n)
{
    // Returns unless every counter has reached n, so a row is written only after all of its parts
    // have ended.
    if (m_bCancel || !m_bRunning || n < 0 || n > GetMinProgress())
        return;
    // The export rows are built in DownloadAllStart; before that the count differs and nothing is
    // written.
    if (m_listExportRows.size() != m_nRecordCount) {
        PLINTH_ASSERT(false);
        return;
    }
    // Every row up to n whose counters all reached it, in record order: a
    // counter that jumps (a picture notice that never came) skips no row.
    for (int r = 0; r <= n && r < m_nRecordCount; ++r) {
        CorvelGUIToolkit::CTreeViewItem* row = m_listExportRows.at(r);
        if (!row)
            continue;
        // The slot is cleared before the row is written, so a nested call skips it and each row is
        // written once.
        m_listExportRows[r] = nullptr;
        FillMissingCells(r, row);
        CorvelGUIToolkit::CTreeViewModel* model =
            row->Data(0, RoleRecordKind).toInt() == 1 ? static_cast<CorvelGUIToolkit::CTreeViewModel*>(m_pPlateModel)
                                                      : CarParkModel();
        // The model holds just this row when it is exported and flushed.
        model->removeRows(0, model->rowCount());
        model->insertRows(0, QList<CorvelGUIToolkit::CTreeViewItem*>{row});
        if (model->rowCount() > 0) {
            m_pCSVParser->ExportModel(model);
            m_pCSVParser->Flush();
        }
        EmitProgress();
        // Waiting lets download notices and a stop run between rows, hence the check after it.
        CorvelGUIToolkit::qWait(1);
        // A stop or a nested call may have run meanwhile.
        if (m_bCancel || !m_bRunning)
            return;
    }
    // Ends once the row walk and every part have passed the last record; m_bRunning is cleared so
    // a later call cannot end the export twice.
    if (n >= m_nRecordCount && GetMinProgress() >= m_nRecordCount && m_bRunning) {
        const bool csvWritten = m_pCSVParser->Close();
        m_bRunning = false;
        Q_EMIT SignalBacupFinished();
        bool whole = false;
        const QString notice = EndNotice(csvWritten, whole);
        if (whole)
            CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(notice, nullptr, false);
        else
            CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(notice, nullptr);
        // The logged total is n, which is at least the record count here.
        WriteExportLog(n);
    }
}

void CBackupVehicleInfoObject::WriteExportLog(int total)
{
    // Every export is entered in the operation log: without a current lane
    // pair the car-park fields stay empty.
    std::string parkingLotId, pairId, pairName, parkingLotName;
    if (const std::shared_ptr<CPairEntrace> pair = CParkingMgr::Instance().GetCurPairEntrace()) {
        parkingLotId = pair->GetParkingLotId();
        pairId = pair->GetId();
        pairName = pair->GetName();
        CParkingMgr::Instance().GetParkingLotName(parkingLotName, parkingLotId);
    }
    // Example: lot "North" and pair "Gate 1" with 40 records give "North:Gate 1(Total:40)", with
    // "Total" translated.
    const QString text = CorvelGUIToolkit::ConvertToUnicode(parkingLotName) + QStringLiteral(":") +
                         CorvelGUIToolkit::ConvertToUnicode(pairName) + QStringLiteral("(") + tr("Total") +
                         QStringLiteral(":") + QString::number(total) + QStringLiteral(")");
    // Operation-log code 18 is used for passage exports.
    CPublicClientController::WriteOperateLog(18, parkingLotId, pairId, pairName,
                                             CorvelGUIToolkit::ConvertFromUnicode(text));
}

void CBackupVehicleInfoObject::StopBackup()
{
    // Cancel is set first so handlers run during the stops below return early.
    m_bCancel = true;
    if (m_pPlateController)
        m_pPlateController->StopDownLoad();
    if (m_pVehicleController)
        m_pVehicleController->StopDownLoad();
    if (m_pClipDownloader && m_bClipRunning)
        m_pClipDownloader->StopDownload();
    // The partly written CSV is closed and kept.
    m_pCSVParser->Close();
    // The logged total is how far every part got, at least 0.
    WriteExportLog(std::max(0, GetMinProgress()));
    // Reset clears the job ids and the clip token, so notices of this stopped export that arrive
    // later are ignored.
    Reset();
}

void CBackupVehicleInfoObject::Reset()
{
    m_bPlatePicture = m_bVehiclePicture = m_bClip = false;
    m_strExportFolder.clear();
    m_strPictureFolder.clear();
    m_strVideoFolder.clear();
    m_strPlayerFolder.clear();
    // -1 means nothing has finished yet, since the first record is index 0.
    m_nRowCounter = m_nPlateCounter = m_nVehicleCounter = m_nClipCounter = -1;
    m_nPlateJob = m_nVehicleJob = -1;
    m_nRecordCount = 0;
    m_bRunning = false;
    m_bClipRunning = false;
    qDeleteAll(m_listExportRows);
    m_listExportRows.clear();
    m_setLoggedCameras.clear();
    m_vecPlateMissing.clear();
    m_vecVehicleMissing.clear();
    m_vecClipMissing.clear();
    m_nPicturesAsked = m_nClipsAsked = 0;
    m_mapPicturesMissing.clear();
    m_mapClipsMissing.clear();
    m_bPlayerFailed = false;
    m_spClipGeneration.reset();
    // The token is dropped before the downloader, so its remaining events are already ignored.
    m_pClipDownloader.reset();
}

} // namespace ParkingLot
