#pragma once

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <tessel/Types.h>

#include <QEvent>
#include <QMetaType>

#include <cstdint>
#include <string>

namespace Rewindle {
struct PlaybackNotify;
}

namespace CorvelPlayWindow {

// One playback notification of the playback library as a value that a queued
// signal copies to the GUI thread (type 1000, never posted).
//
// Kinds: the library's 0 to 14 keep their numbers (1 opened, 2 started,
// 3 controls reset, 4 next file, 5 stopped, 6 finished, 7 failed, 8 still
// storing, 9 and 13 play state, 10 paused, 11 resumed, 12 speed, 14 playing);
// then 15 clip started, 16 clip stopped, 17 clip saved, 18 and 19 clip
// failed, 20 and 21 sound opened and closed, 22 volume, 23 sound control
// offered or withdrawn (made by the playback controller itself), 24 picture
// size, 25 snapshot saved, 26 to 29 unassigned.
class CORVELPLAYWND_SHARED_API CPlaybackRemoteEvent : public QEvent {
public:
    enum { SoundControlKind = 23 };

    CPlaybackRemoteEvent();
    explicit CPlaybackRemoteEvent(int eventType);
    explicit CPlaybackRemoteEvent(const Rewindle::PlaybackNotify& notify);
    CPlaybackRemoteEvent(const CPlaybackRemoteEvent& other);
    CPlaybackRemoteEvent& operator=(const CPlaybackRemoteEvent& other);
    ~CPlaybackRemoteEvent() override;

    // The event kind of a library kind; 0 outside the mapping.
    static int MapLibraryKind(int libraryKind);

    int GetEventType() const { return m_nEventType; }
    bool IsReversePlayback() const { return m_bReverse; }
    const tessel::CameraStruct& GetCameraStruct() const { return m_camera; }
    int GetValueA() const { return m_nValueA; }
    int GetValueB() const { return m_nValueB; }
    const std::string& GetFilePath() const { return m_strFilePath; }
    std::int64_t GetBeginTime() const { return m_nBeginTime; }
    std::int64_t GetEndTime() const { return m_nEndTime; }
    const std::string& GetPicturePath() const { return m_strPicturePath; }
    void SetSoundEnabled(bool enabled) { m_bSoundEnabled = enabled; }
    bool IsSoundEnabled() const { return m_bSoundEnabled; }
    int GetValueC() const { return m_nValueC; }
    bool GetFlagD() const { return m_bFlagD; }
    int GetValueE() const { return m_nValueE; }
    int GetValueF() const { return m_nValueF; }
    int GetErrorModule() const { return m_nErrorModule; }
    int GetErrorCode() const { return m_nErrorCode; }

    // "CorvelPlayWindow::CPlaybackRemoteEvent"; every constructor but the copy registers it.
    static void RegisterMetaType();

private:
    int m_nEventType = 0;
    bool m_bReverse = false;
    tessel::CameraStruct m_camera;
    int m_nValueA = -1;
    int m_nValueB = -1;
    std::string m_strFilePath;
    std::int64_t m_nBeginTime = -1;
    std::int64_t m_nEndTime = -1;
    std::string m_strPicturePath;
    bool m_bSoundEnabled = false;
    int m_nValueC = 0;
    bool m_bFlagD = false;
    int m_nValueE = 0;
    int m_nValueF = 0;
    int m_nErrorModule = 0;
    int m_nErrorCode = 0;
};

} // namespace CorvelPlayWindow

Q_DECLARE_METATYPE(CorvelPlayWindow::CPlaybackRemoteEvent)
