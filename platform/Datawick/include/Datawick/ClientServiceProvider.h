#pragma once

#include <Datawick/Export.h>

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace tessel {
class IBaseDevice;
class ICamera;
struct CameraStruct;
struct PictureFileStruct;
} // namespace tessel

namespace Datawick {

// What the host of the library's client services answers: the console
// installs one over its own services at start-up, so a plug-in loaded in it
// sees the console's rights, logs and notices; tests install a recording one.
// Every operation has the answer the library gives without a host (rights
// refused, nothing logged, notices through the toolkit, space enough, no
// look-up), so a provider overrides what its host offers.
// GUI thread unless an operation says otherwise.
class DATAWICK_API CClientServiceProvider {
public:
    CClientServiceProvider();
    virtual ~CClientServiceProvider();

    CClientServiceProvider(const CClientServiceProvider&) = delete;
    CClientServiceProvider& operator=(const CClientServiceProvider&) = delete;

    // Rights: way 1 lets the host tell the operator of a refusal.
    virtual bool CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName, QWidget* parent,
                                      int way);
    // The wording of an error pair ("Error code is ..."). Any thread.
    virtual QString GetErrorInfoByCode(int module, int code);

    // Operation-log entries about a camera.
    virtual void WriteLiveViewLog(int logType, const tessel::CameraStruct& camera);
    virtual void WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, const std::string& picturePath);
    virtual void WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                               const std::string& videoPath, const std::string& picturePath, std::int64_t begin,
                               std::int64_t end);
    virtual void WritePlaybackLog(int logType, const tessel::CameraStruct& camera);
    virtual void WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera);

    // Display settings of play windows.
    virtual bool IsShowPlayWindowToolbar();
    virtual int GetPlayWindowScaleType(); // a tessel::ISystemConfig::DisplayScale

    // Look-ups. The interfaces stay the host's and valid while its site is loaded.
    virtual tessel::ICamera* GetICameraByCmsIDAndCameraID(unsigned cameraId, unsigned cmsId);
    virtual tessel::IBaseDevice* GetIDeviceByID(unsigned deviceId, int category);
    virtual unsigned GetCurrentCmsID();
    // The stored record of a saved picture; without a picture store, what the
    // file itself tells (its path and modification time).
    virtual bool FindPictureFileByPath(tessel::PictureFileStruct& picture, const std::string& path);

    // The host's screens.
    virtual void ShowCameraStatus(unsigned cameraId);
    virtual bool CheckCameraTime(tessel::ICamera* camera, QWidget* parent);
    virtual void ShowSingleObjArmCtrlWindow(int objectType, unsigned cameraId, QWidget* parent);

    // Notices (an empty text shows nothing).
    virtual void ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                   const QString& operationText, QWidget* parent);
    virtual void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep);
    virtual void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent);
    virtual void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent);
    // Without a host: the client controller's SignalAddEvent carries it.
    virtual void ShowEventInformation(const QString& text);
    virtual void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent);

    // Room where recordings and pictures go. Any thread.
    virtual bool IsRecordSpaceEnough();
    virtual bool IsSnapshotSpaceEnough();

    // The provider the library answers through: the installed one, else one
    // with the answers above. Installing null removes it; the caller keeps
    // ownership and uninstalls before deleting it.
    static void Install(CClientServiceProvider* provider);
    static CClientServiceProvider& Current();
    static bool IsInstalled();
};

} // namespace Datawick
