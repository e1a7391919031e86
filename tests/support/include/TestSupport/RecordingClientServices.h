/*
 * Answers are read from public fields the test sets, and every call is recorded into three vectors
 * (logs, notices, right asks) guarded by one mutex. Writers and readers both take the lock, and
 * readers hand back copies, so a test can read while another thread still reports. The constructor
 * installs the object as the provider and the destructor installs nullptr, so the code under test
 * reaches it only while it lives. Clear() empties the records between steps and leaves the answers
 * as set.
 */
#pragma once

// A host for the UI data library's client services that records what it is
// asked and answers as the test sets it: rights, logs, notices, disk space,
// cameras and devices. Installed while it lives (header only: the
// tests that include it link Datawick).

#include <Datawick/ClientServiceProvider.h>

#include <tessel/Types.h>

#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lwtest {

class CRecordingClientServices : public Datawick::CClientServiceProvider {
public:
    // One recorded log call. Fields a call does not supply keep their defaults: a live-view log
    // has only type and cameraId set.
    struct Log {
        int type = 0;
        int cameraId = -1;
        std::int64_t time = 0;
        std::string video; // the picture's path for a snapshot (206)
        std::string picture;
        std::int64_t begin = 0;
        std::int64_t end = 0;
    };
    struct Notice {
        std::string kind; // "error", "info", "event", "infoAndEvent", "snapshot", "message"
        QString text;
        bool keep = false;
    };
    // One rights check as asked, kept in call order whether the right was granted or refused.
    struct RightAsk {
        int right = 0;
        unsigned cameraId = 0;
        std::string cameraName;
        int way = 0;
    };

    // The destructor installs nullptr rather than any provider installed before this one.
    CRecordingClientServices() { Datawick::CClientServiceProvider::Install(this); }
    ~CRecordingClientServices() override { Datawick::CClientServiceProvider::Install(nullptr); }

    // What it answers.
    std::set<int> refusedRights;
    bool recordSpace = true;
    bool snapshotSpace = true;
    unsigned currentCms = 1;
    // Looked up by id under the lock, and an id missing from the map answers nullptr. The pointers
    // are handed out as stored, and the map does not delete them.
    std::map<unsigned, tessel::ICamera*> cameras;
    std::map<unsigned, tessel::IBaseDevice*> devices;

    // Every right is granted unless the test put it in refusedRights. A refusal asked with way 1
    // also adds a notice of kind "refusal" carrying the camera name, so a test can see which
    // refusals came with way 1.
    bool CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName, QWidget*,
                              int way) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_rightAsks.push_back(RightAsk{right, cameraId, cameraName, way});
        const bool granted = refusedRights.count(right) == 0;
        if (!granted && way == 1)
            m_notices.push_back(Notice{"refusal", QString::fromStdString(cameraName), false});
        return granted;
    }
    // Answers a fixed pattern a test can match: module 3 and code 17 give "error 3,17".
    QString GetErrorInfoByCode(int module, int code) override
    {
        return QStringLiteral("error %1,%2").arg(module).arg(code);
    }
    void WriteLiveViewLog(int type, const tessel::CameraStruct& camera) override { AddLog(CameraLog(type, camera)); }
    // The snapshot's picture path goes into the video field, and the picture field stays empty.
    void WriteSnapshotLog(int type, const tessel::CameraStruct& camera, const std::string& picture) override
    {
        Log log = CameraLog(type, camera);
        log.video = picture;
        AddLog(log);
    }
    void WriteVideoLog(int type, std::int64_t time, const tessel::CameraStruct& camera, const std::string& video,
                       const std::string& picture, std::int64_t begin, std::int64_t end) override
    {
        Log log = CameraLog(type, camera);
        log.time = time;
        log.video = video;
        log.picture = picture;
        log.begin = begin;
        log.end = end;
        AddLog(log);
    }
    void WritePlaybackLog(int type, const tessel::CameraStruct& camera) override { AddLog(CameraLog(type, camera)); }
    void WritePlayBackTagOperateLog(int type, const tessel::CameraStruct& camera) override
    {
        AddLog(CameraLog(type, camera));
    }
    // The second argument is ignored, so a camera id finds the same camera under any server id.
    tessel::ICamera* GetICameraByCmsIDAndCameraID(unsigned cameraId, unsigned) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto it = cameras.find(cameraId);
        return it == cameras.end() ? nullptr : it->second;
    }
    tessel::IBaseDevice* GetIDeviceByID(unsigned deviceId, int) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto it = devices.find(deviceId);
        return it == devices.end() ? nullptr : it->second;
    }
    unsigned GetCurrentCmsID() override { return currentCms; }
    // Puts the non-empty names before the error text, each followed by a space. "Cam 1", "Play"
    // and "timeout" give "Cam 1 Play timeout"; with both names empty the notice is the error text
    // alone.
    void ShowLastErrorInfo(const QString& errorText, const QString& resourceName, const QString& operationText,
                           QWidget*) override
    {
        QString text;
        if (!resourceName.isEmpty())
            text += resourceName + QLatin1Char(' ');
        if (!operationText.isEmpty())
            text += operationText + QLatin1Char(' ');
        AddNotice(Notice{"error", text + errorText, false});
    }
    void ShowInformationAtScreenRightBottom(const QString& text, QWidget*, bool keep) override
    {
        AddNotice(Notice{"info", text, keep});
    }
    void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget*) override
    {
        AddNotice(Notice{"infoAndEvent", text, false});
    }
    void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget*) override
    {
        AddNotice(Notice{"snapshot", path, false});
    }
    void ShowEventInformation(const QString& text) override { AddNotice(Notice{"event", text, false}); }
    // Recorded under kind "message" as "title: text".
    void ShowMessageInfo(const QString& title, const QString& text, QWidget*) override
    {
        AddNotice(Notice{"message", title + QLatin1String(": ") + text, false});
    }
    bool IsRecordSpaceEnough() override { return recordSpace; }
    bool IsSnapshotSpaceEnough() override { return snapshotSpace; }

    // The copy is taken under the lock, so the caller can iterate it while other threads keep
    // adding.
    std::vector<Log> Logs() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_logs;
    }
    std::vector<int> LogTypes() const
    {
        std::vector<int> types;
        for (const Log& log : Logs())
            types.push_back(log.type);
        return types;
    }
    std::vector<Notice> Notices() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_notices;
    }
    // The texts of the notices of one kind, in order.
    std::vector<QString> NoticeTexts(const std::string& kind) const
    {
        std::vector<QString> texts;
        for (const Notice& notice : Notices())
            if (notice.kind == kind)
                texts.push_back(notice.text);
        return texts;
    }
    std::vector<RightAsk> RightAsks() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_rightAsks;
    }
    // Only the records are cleared. refusedRights, the space flags, currentCms and the lookup maps
    // keep what the test set.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_logs.clear();
        m_notices.clear();
        m_rightAsks.clear();
    }

private:
    // Only the type and camera id come from the camera; callers fill in the rest.
    static Log CameraLog(int type, const tessel::CameraStruct& camera)
    {
        Log log;
        log.type = type;
        log.cameraId = camera.cameraId;
        return log;
    }
    void AddLog(const Log& log)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_logs.push_back(log);
    }
    void AddNotice(const Notice& notice)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_notices.push_back(notice);
    }

    // Mutable so the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<Log> m_logs;
    std::vector<Notice> m_notices;
    std::vector<RightAsk> m_rightAsks;
};

} // namespace lwtest
