#pragma once

#include <Datawick/ClientServiceProvider.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tessel {
class ICmsManager;
class IEncDevice;
class IEncDeviceManager;
} // namespace tessel

namespace ParkingLot {

// The console's answers to the UI data library's client services, so that a
// plug-in's play windows use the console's rights, error texts, operation
// log, notices and disk-space state; cameras and devices come from the
// console's managers. Installed once at start-up (ProgramLinks).
class CConsoleClientServices : public Datawick::CClientServiceProvider {
public:
    // How the provider reaches the console's managers, asked at each use
    // (they exist only while the logical layer runs; null then).
    struct Links {
        std::function<tessel::ICmsManager*()> cmsManager;
        std::function<tessel::IEncDeviceManager*()> encDeviceManager;
    };

    explicit CConsoleClientServices(Links links);
    ~CConsoleClientServices() override;

    bool CheckCameraOperRight(int right, unsigned cameraId, const std::string& cameraName, QWidget* parent,
                              int way) override;
    QString GetErrorInfoByCode(int module, int code) override;
    void WriteLiveViewLog(int logType, const tessel::CameraStruct& camera) override;
    void WriteSnapshotLog(int logType, const tessel::CameraStruct& camera, const std::string& picturePath) override;
    void WriteVideoLog(int logType, std::int64_t time, const tessel::CameraStruct& camera,
                       const std::string& videoPath, const std::string& picturePath, std::int64_t begin,
                       std::int64_t end) override;
    void WritePlaybackLog(int logType, const tessel::CameraStruct& camera) override;
    void WritePlayBackTagOperateLog(int logType, const tessel::CameraStruct& camera) override;
    tessel::ICamera* GetICameraByCmsIDAndCameraID(unsigned cameraId, unsigned cmsId) override;
    tessel::IBaseDevice* GetIDeviceByID(unsigned deviceId, int category) override;
    unsigned GetCurrentCmsID() override;
    void ShowLastErrorInfo(const QString& errorText, const QString& resourceName, const QString& operationText,
                           QWidget* parent) override;
    void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep) override;
    void ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent) override;
    void ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent) override;
    void ShowEventInformation(const QString& text) override;
    void ShowMessageInfo(const QString& title, const QString& text, QWidget* parent) override;
    bool IsRecordSpaceEnough() override;
    bool IsSnapshotSpaceEnough() override;

private:
    Links m_links;
    std::mutex m_mutex;
    // The interfaces handed out stay valid while the console's site is
    // loaded: the provider holds them.
    std::map<int, std::shared_ptr<tessel::ICamera>> m_cameras;
    std::map<unsigned, std::unique_ptr<tessel::IEncDevice>> m_devices;
};

} // namespace ParkingLot
