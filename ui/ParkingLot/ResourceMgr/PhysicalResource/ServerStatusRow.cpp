/*
 * Holds the helpers the status rows use to fill their item roles. They cover a lazily loaded icon
 * cache indexed by Icon, the load-level rule with its CPU and RAM icons, and the network text and
 * roles. They also cover the exception flag with text colour, the refresh roles and the recording
 * summary of recorder rows. Rows pass in their own translated words, and the helpers only assemble
 * and store them. Camera names for recording lines come from the current central server.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ServerStatusRow.h"

#include "logical/LogicalResource/Camera.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetFunction.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ItemDataRoles.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <QColor>
#include <QStandardItem>

#include <array>

namespace ParkingLot {
namespace ServerStatusRow {

const QPixmap& StatusIcon(Icon icon)
{
    // The index is the Icon value, so this list must keep the enum's order and length. A new Icon
    // needs its path at the matching position.
    static const char* const kPaths[] = {
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkNormal.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/NetworkOffline.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RecordInformation.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RecordInformationRed.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/CPUGreen.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/CPUYellow.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/CPURed.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RAMGreen.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RAMYellow.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/RAMRed.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/Refresh.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/HardDiskInformation.png",
        ":/Quenmar/GUIPublic/Icon/Images/GuiPublic/Icon/HardDiskInformationRed.png",
    };
    constexpr std::size_t kCount = sizeof(kPaths) / sizeof(kPaths[0]);
    static auto* pixmaps = new std::array<QPixmap, kCount>; // never freed: no pixmap outlives the application
    const auto i = static_cast<std::size_t>(icon);
    // Each call retries a slot that is still null, so a row that asks before the picture can load
    // gets it on a later call.
    if ((*pixmaps)[i].isNull()) // until the skin is there
        (*pixmaps)[i] = QPixmap(QString::fromLatin1(kPaths[i]));
    return (*pixmaps)[i];
}

Load LoadLevel(int percent)
{
    if (percent < 0)
        return Load::Yellow;
    if (percent <= 60)
        return Load::Green;
    if (percent <= 80)
        return Load::Yellow;
    if (percent <= 100)
        return Load::Red;
    return Load::None;
}

namespace {

// Maps the level to one of three icons. Load::None, meaning any value above 100, gives a null
// pixmap, so the cell shows no icon.
QPixmap LoadIcon(int percent, Icon green, Icon yellow, Icon red)
{
    switch (LoadLevel(percent)) {
    case Load::Green: return StatusIcon(green);
    case Load::Yellow: return StatusIcon(yellow);
    case Load::Red: return StatusIcon(red);
    case Load::None: break;
    }
    return QPixmap();
}

} // namespace

QPixmap CpuIcon(int percent)
{
    return LoadIcon(percent, Icon::CpuGreen, Icon::CpuYellow, Icon::CpuRed);
}

QPixmap RamIcon(int percent)
{
    return LoadIcon(percent, Icon::RamGreen, Icon::RamYellow, Icon::RamRed);
}

// Prints the number as given, without clamping: 120 gives "120%" even though no icon is shown for
// it.
QString LoadText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

// When offline, an exception number with an empty description shows `disconnected` alone.
// Otherwise the text is `disconnected`, then ": " and the description.
QString NetStatusText(bool online, int exceptionNo, const QString& disconnected)
{
    if (online)
        return StatusDetFunction::GetConnectedText();
    const QString reason = StatusDetFunction::GetExceptionDescription(exceptionNo);
    return reason.isEmpty() ? disconnected : disconnected + QStringLiteral(": ") + reason;
}

void SetNetStatus(QStandardItem& row, bool online, const QString& text)
{
    row.setData(StatusIcon(online ? Icon::NetNormal : Icon::NetOffline), Datawick::RoleNetStatusIcon);
    row.setData(text, Datawick::RoleNetStatusText);
}

// A null server is shown as offline with exception number 0, so its text uses the description of
// 0.
bool SetNetStatus(QStandardItem& row, tessel::IBaseServer* server, const QString& disconnected)
{
    const bool online = server && server->IsOnline();
    const int exceptionNo = server ? server->GetStatusValue() : 0;
    SetNetStatus(row, online, NetStatusText(online, exceptionNo, disconnected));
    return online;
}

void SetException(QStandardItem& row, bool exception)
{
    // The flag is "true" or an empty string, never "false". Both roles are written on every call,
    // so a row that recovers returns to black text.
    row.setData(exception ? QStringLiteral("true") : QString(), Datawick::RoleExceptionFlag);
    row.setData(exception ? QColor(192, 57, 43, 255) : QColor(0, 0, 0, 255), Qt::ForegroundRole);
}

void SetRefresh(QStandardItem& row, const QString& refreshText)
{
    // The refresh icon is the same for every row; only the text differs.
    row.setData(StatusIcon(Icon::Refresh), Datawick::RoleRefreshIcon);
    row.setData(refreshText, Datawick::RoleRefreshText);
}

// Each call asks the manager for the current central server, so names follow whichever server is
// current at that moment.
bool CurrentSiteCameraName(int cameraId, QString& name)
{
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm)
        return false;
    const std::shared_ptr<CCamera> camera = spm->FindCamera(cameraId);
    if (!camera)
        return false;
    name = CorvelGUIToolkit::ConvertToUnicode(camera->GetChannelName());
    return true;
}

Recording SummariseRecording(bool readOk, int recordStatus, const std::vector<tessel::CameraRecordState>& entries,
                             const RecorderTexts& texts, const CameraNameLookup& lookup)
{
    Recording recording;
    // The cases are checked in order: a failed read, then status 0 with entries, then anything
    // other than status 1 with entries. Only status 1 with at least one entry reaches the walk.
    if (!readOk) {
        recording.text = texts.noRecording;
        return recording;
    }
    if (recordStatus == 0 && !entries.empty()) {
        recording.text = texts.normal;
        return recording;
    }
    if (recordStatus != 1 || entries.empty()) {
        recording.text = texts.noRecording;
        return recording;
    }
    int normal = 0;
    int exception = 0;
    QStringList lines;
    // An entry with a status other than 0 or 1 is neither counted nor flagged. It still gets a
    // line with an empty status when the lookup knows its camera.
    for (const tessel::CameraRecordState& entry : entries) {
        QString status;
        if (entry.recordStatus == 0) {
            status = texts.normal;
            ++normal;
        } else if (entry.recordStatus == 1) {
            status = texts.exception;
            ++exception;
            recording.exception = true;
        }
        QString name;
        // A camera the lookup does not know is still counted but gets no line. A null lookup lists
        // no lines at all.
        if (!lookup || !lookup(entry.cameraId, name))
            continue;
        if (!recording.text.isEmpty())
            recording.text += QLatin1Char('\n');
        recording.text += name + QStringLiteral(": ") + status;
        lines.append(name + QLatin1Char('|') + status);
    }
    // Reaching the walk always sets the red icon, even when every entry is normal.
    recording.redIcon = true;
    // Example: 18 entries, 17 normal and 1 in exception, reach the threshold with an exception.
    // The text becomes clickForMore and the lines move to details. With 20 entries that are all
    // normal, the joined text stays.
    if (normal + exception >= 16 && exception >= 1) {
        recording.text = texts.clickForMore;
        recording.details = lines;
    }
    return recording;
}

} // namespace ServerStatusRow
} // namespace ParkingLot
