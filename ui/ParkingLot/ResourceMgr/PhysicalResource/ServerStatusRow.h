#pragma once

// What the server and device status rows share: their icons, the load rule,
// the network text, the exception flag with the row colour, and the
// recorders' recording summary. The rows translate their own words and hand
// them in, so each text keeps its row's translation context.

#include <Datawick/ItemDataRoles.h>

#include <QPixmap>
#include <QStandardItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tessel {
class IBaseServer;
struct CameraRecordState;
} // namespace tessel

namespace ParkingLot {
namespace ServerStatusRow {

enum class Icon {
    NetNormal,
    NetOffline,
    RecordNormal,
    RecordRed,
    CpuGreen,
    CpuYellow,
    CpuRed,
    RamGreen,
    RamYellow,
    RamRed,
    Refresh,
    DiskNormal,
    DiskRed,
};
// The skin's picture, loaded once and shared by every row (GUI thread).
const QPixmap& StatusIcon(Icon icon);

// CPU load and memory usage in whole per cent: green up to 60, yellow from
// 61 to 80 and for any negative value, red from 81 to 100, none above 100.
enum class Load { Green, Yellow, Red, None };
Load LoadLevel(int percent);
QPixmap CpuIcon(int percent);
QPixmap RamIcon(int percent);
// The value and "%".
QString LoadText(int percent);

// "Connected" when online; else `disconnected`, with ": " and the text of the
// exception number when it has one.
QString NetStatusText(bool online, int exceptionNo, const QString& disconnected);
// Roles 1131 and 1132 of a server row; answers whether it is online. A row
// without a server shows it offline.
bool SetNetStatus(QStandardItem& row, tessel::IBaseServer* server, const QString& disconnected);
// Roles 1131 and 1132.
void SetNetStatus(QStandardItem& row, bool online, const QString& text);
// Role 1149 ("true" or empty) and the row's text colour (role 9).
void SetException(QStandardItem& row, bool exception);
// Roles 1139 and 1140.
void SetRefresh(QStandardItem& row, const QString& refreshText);

// Recorders' words, translated by the row.
struct RecorderTexts {
    QString normal;
    QString exception;
    QString noRecording;
    QString clickForMore; // "Click to view more information."
};

// A camera's name by its id; false when it has none to give.
using CameraNameLookup = std::function<bool(int cameraId, QString& name)>;
// The camera of the current central server, by its channel's name; false
// with no current server or no such camera.
bool CurrentSiteCameraName(int cameraId, QString& name);

// What a recorder row shows of its recording.
struct Recording {
    bool redIcon = false;
    QString text;
    QStringList details; // "name|status", set when the text sends the user to them
    bool exception = false;
};

// The recording of one read of a recorder's work status: record status 0
// with entries is normal recording; status 1 with entries walks them (one
// line "name: status" per camera the lookup knows; every entry of status 0 or
// 1 counted, status 1 putting the row in exception), shown with the red icon;
// anything else is "No Recording". From 16 counted entries with one in
// exception on, the text becomes `clickForMore` and the lines become the
// details. A failed read (`readOk` false) shows "No Recording".
Recording SummariseRecording(bool readOk, int recordStatus, const std::vector<tessel::CameraRecordState>& entries,
                             const RecorderTexts& texts, const CameraNameLookup& lookup);

// The status of a recorder row (storage server, CVR or NVR, whose work-status
// records have the same fields): network, type, recording with its details,
// and the loads, which a failed read leaves as they were; then the exception
// flag and colour. Camera names come from the current central server.
template <class State, class Server>
void UpdateRecorder(QStandardItem& row, Server* server, const QString& typeText, const QString& disconnected,
                    const RecorderTexts& texts)
{
    const bool online = SetNetStatus(row, server, disconnected);
    row.setData(typeText, Datawick::RoleServerType);
    State state;
    const bool readOk = server && server->GetWorkStatus(state);
    const Recording recording =
        SummariseRecording(readOk, state.cameraRecordStatus, state.recordStates, texts, &CurrentSiteCameraName);
    if (readOk) {
        row.setData(CpuIcon(state.cpuUsage), Datawick::RoleCpuIcon);
        row.setData(LoadText(state.cpuUsage), Datawick::RoleCpuText);
        row.setData(RamIcon(state.memoryUsage), Datawick::RoleRamIcon);
        row.setData(LoadText(state.memoryUsage), Datawick::RoleRamText);
    }
    row.setData(recording.details, Datawick::RoleRecordStatusDetails);
    row.setData(StatusIcon(recording.redIcon ? Icon::RecordRed : Icon::RecordNormal), Datawick::RoleRecordStatusIcon);
    row.setData(recording.text, Datawick::RoleRecordStatusText);
    SetException(row, !online || recording.exception);
}

} // namespace ServerStatusRow
} // namespace ParkingLot
