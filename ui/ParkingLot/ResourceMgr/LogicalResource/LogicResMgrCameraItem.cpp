/*
 * Keeps one camera row's status roles: network state, video signal judged from the camera's work
 * status and diagnosis findings, and recording per storage medium, each with an icon, a tool-tip
 * text and a flag. The constructor and UpdateCameraEvent set these parts first. UpdateStateColor
 * then folds the three flags into the row's text colour and the abnormal role that the page's
 * filter reads. Icons and colours come from shared statics, so the rows hold the same variants
 * rather than building their own.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraItem.h"

#include "logical/PhysicalResource/CameraStatusStruct.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetFunction.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModels.h>
#include <Datawick/ResourceEvents.h>
#include <tessel/ICamera.h>

#include <QColor>
#include <QPixmap>

#include <array>

namespace ParkingLot {

namespace {

// The enum's order indexes both kPaths and the pixmap array, so all three must keep the same
// order.
enum class Icon { NetNormal, NetOffline, SignalNormal, SignalAbnormal, RecordNormal, RecordAbnormal };

// Loaded once as variants; every row shares the pixmaps and the variants'
// data instead of a copy of each per row (GUI thread).
const QVariant& StatusIcon(Icon icon)
{
    static const char* const kPaths[] = {
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkNormal.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkOffline.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/SignalNormal.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/SignalAbnormalRed.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RecordInformation.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RecordInformationRed.png",
    };
    static auto* pixmaps = new std::array<QVariant, 6>; // never freed: no pixmap outlives the application
    const auto i = static_cast<std::size_t>(icon);
    if ((*pixmaps)[i].value<QPixmap>().isNull()) // until the skin is there
        (*pixmaps)[i] = QPixmap(QString::fromLatin1(kPaths[i]));
    return (*pixmaps)[i];
}

const QVariant& StateColor(bool normal)
{
    static const QVariant kNormal = QColor(0, 0, 0, 255);
    static const QVariant kAbnormal = QColor(192, 57, 43, 255);
    return normal ? kNormal : kAbnormal;
}

} // namespace

LogicResMgrCameraItem::LogicResMgrCameraItem(tessel::ICamera* camera) : Datawick::CCameraNickNameItem(camera)
{
    // A null camera, or one whose channel flag is clear, starts as disconnected.
    if (camera && camera->GetChannelStateFlag())
        SetNetStatus(true, tr("Connected"));
    else
        SetNetStatus(false, tr("Disconnected"));
    // Without a camera, UpdateWorkStatus returns early and leaves the signal and record flags
    // false. The row then shows as abnormal, in red, until its work status is read.
    UpdateWorkStatus();
    UpdateStateColor();
}

LogicResMgrCameraItem::~LogicResMgrCameraItem() = default;

void LogicResMgrCameraItem::SetNetStatus(bool online, const QString& text)
{
    m_bOnline = online;
    setData(StatusIcon(online ? Icon::NetNormal : Icon::NetOffline), Datawick::RoleCameraNetStatusIcon);
    setData(text, Datawick::RoleCameraNetStatusText);
}

void LogicResMgrCameraItem::UpdateCameraEvent(const Datawick::CCameraEvent& event)
{
    switch (event.GetStateType()) {
    case Datawick::StateType::CameraConnected:
        SetNetStatus(true, tr("Connected"));
        break;
    case Datawick::StateType::CameraDisconnected: {
        // The reason follows the colon even when it is empty.
        QString text = tr("Disconnected");
        // When no camera is found for the event's id, the text stays "Disconnected" with no colon.
        if (tessel::ICamera* camera = Datawick::CPublicClientController::GetICameraByID(event.GetCameraID()))
            text += QStringLiteral(": ") + StatusDetFunction::GetExceptionDescription(camera->GetChannelStateValue());
        SetNetStatus(false, text);
        break;
    }
    case Datawick::StateType::CameraWorkStatusChanged:
        UpdateWorkStatus();
        break;
    default:
        break;
    }
    // The colour and abnormal role are recomputed after every event, including the types ignored
    // above.
    UpdateStateColor();
    // The base class handles the event only after this row's own roles are set.
    Datawick::CCameraNickNameItem::UpdateCameraEvent(event);
}

void LogicResMgrCameraItem::UpdateWorkStatus()
{
    tessel::ICamera* camera = GetCamera();
    if (!camera)
        return;
    CameraStatusStruct status;
    if (!camera->GetCameraWorkStatus(status))
        status.signalValue = 1; // a failed read shows as video lost

    // Video signal, with the diagnosis findings when it found any.
    static const struct {
        int kind;
        const char* text;
    } kDiagnoses[] = {
        {1, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Blur")},
        {2, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Luma")},
        {4, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Chroma")},
        {8, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Snow")},
        {16, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Streak")},
        {32, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Freeze")},
        {64, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Siglose")},
        {128, QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "PTZ")},
    };
    // Diagnosis findings outrank the signal value: with diagnosisFlag set, the signal shows as
    // abnormal whatever signalValue holds.
    if (status.diagnosisFlag) {
        QString findings;
        // Kinds {1, 32} give "Blur\nFreeze". A kind missing from the table adds no text, and when
        // none match the text falls back to "Exception".
        for (std::size_t i = 0; i < status.diagnosisKinds.size(); ++i) {
            for (const auto& diagnosis : kDiagnoses) {
                if (diagnosis.kind != status.diagnosisKinds[i])
                    continue;
                // tr looks up the no-op-marked text in this class's translation context.
                findings += tr(diagnosis.text);
                if (i + 1 < status.diagnosisKinds.size())
                    findings += QLatin1Char('\n');
            }
        }
        m_bSignalNormal = false;
        setData(findings.isEmpty() ? tr("Exception") : findings, Datawick::RoleCameraSignalStatusText);
        setData(StatusIcon(Icon::SignalAbnormal), Datawick::RoleCameraSignalStatusIcon);
    } else if (status.signalValue != 0) {
        m_bSignalNormal = false;
        setData(StatusIcon(Icon::SignalAbnormal), Datawick::RoleCameraSignalStatusIcon);
        setData(tr("Video Lost"), Datawick::RoleCameraSignalStatusText);
    } else {
        m_bSignalNormal = true;
        setData(StatusIcon(Icon::SignalNormal), Datawick::RoleCameraSignalStatusIcon);
        setData(tr("Normal"), Datawick::RoleCameraSignalStatusText);
    }
    setData(m_bSignalNormal, Datawick::RoleCameraSignalNormal);

    // Recording, one line per storage medium.
    static const char* const kStorageLabels[] = {
        QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Device"),
        QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Storage Server"),
        QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "Central Video Recorder"),
        QT_TRANSLATE_NOOP("ParkingLot::LogicResMgrCameraItem", "NVR Server"),
    };
    bool recordNormal = true;
    QString recordText;
    // With no media the text is "No Recording", but recordNormal stays true, so the row does not
    // become abnormal on that alone.
    if (status.recordStatus.empty())
        recordText = tr("No Recording");
    for (std::size_t i = 0; i < status.recordStatus.size(); ++i) {
        const StorageRecordStatus& entry = status.recordStatus[i];
        // Storage types 1 to 4 pick a label; any other type gets an empty label, so its line
        // starts with a space. Type 2, medium "D1", status 0 gives "Storage Server D1 Normal".
        const QString label = entry.storageType >= 1 && entry.storageType <= 4
                                  ? tr(kStorageLabels[entry.storageType - 1])
                                  : QString();
        QString line = label + QLatin1Char(' ') + CorvelGUIToolkit::ConvertToUnicode(entry.storageMediumName);
        if (entry.recordStatus != 0) {
            line += QLatin1Char(' ') + tr("Exception");
            // One failing medium makes the whole recording state abnormal.
            recordNormal = false;
        } else {
            line += QLatin1Char(' ') + tr("Normal");
        }
        recordText += line;
        if (i + 1 < status.recordStatus.size())
            recordText += QLatin1Char('\n');
    }
    m_bRecordNormal = recordNormal;
    setData(recordText, Datawick::RoleCameraRecordStatusText);
    setData(StatusIcon(recordNormal ? Icon::RecordNormal : Icon::RecordAbnormal), Datawick::RoleCameraRecordStatusIcon);
    setData(m_bRecordNormal, Datawick::RoleCameraRecordNormal);
}

void LogicResMgrCameraItem::UpdateStateColor()
{
    const bool normal = IsAllNormal();
    setData(StateColor(normal), Qt::ForegroundRole);
    // The role holds a bool, which the page's abnormal-only filter matches against "true".
    setData(!normal, Datawick::RoleCameraAbnormal);
}

} // namespace ParkingLot
