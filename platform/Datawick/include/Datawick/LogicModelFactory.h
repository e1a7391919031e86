#pragma once

// How a logic model gets its rows: the model asks its factory for the camera
// sub-factory and that sub-factory for one row per camera. A null
// sub-factory or row leaves the cameras, or that camera, out; the model
// owns the rows, never the factories.

#include <Datawick/Export.h>

#include <QObject>

namespace tessel {
class ICamera;
class ICmsManager;
} // namespace tessel

namespace Datawick {

class CCameraNickNameItem;

// Leaves resources out of a logic model: each operation answers true for a
// resource to leave out. The base keeps everything.
class DATAWICK_API CLogicModelFilter : public QObject {
    Q_OBJECT

public:
    explicit CLogicModelFilter(QObject* parent = nullptr);
    ~CLogicModelFilter() override;

    // `cmsId` is passed on as it came.
    virtual bool FilterArea(tessel::ICmsManager* cms, int cmsId, int areaId);
    virtual bool FilterCamera(int cameraId);
    virtual bool FilterAlarmInput(int alarmInputId);
    virtual bool FilterAlarmOutput(int alarmOutputId);
    virtual bool FilterPos(int posId);
};

// The camera sub-factory: plain camera rows, less those its filter leaves out.
class DATAWICK_API CStandardCameraModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CStandardCameraModelFactory(QObject* parent = nullptr, CLogicModelFilter* filter = nullptr);
    ~CStandardCameraModelFactory() override;

    CLogicModelFilter* GetFilter() const { return m_pFilter; }
    void SetFilter(CLogicModelFilter* filter) { m_pFilter = filter; }

    // A new row (the caller owns it), or null when the filter leaves the
    // camera out (asked by the camera's id).
    virtual CCameraNickNameItem* CreatCameraItem(tessel::ICamera* camera);

protected:
    // True when a filter is set and it leaves this camera out.
    bool IsFilteredOut(tessel::ICamera* camera) const;

private:
    CLogicModelFilter* m_pFilter;
};

class DATAWICK_API CLogicModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CLogicModelFactory(QObject* parent = nullptr);
    ~CLogicModelFactory() override;

    // The model's filter of areas; null keeps every area.
    virtual CLogicModelFilter* GetFilter() const { return nullptr; }
    // Null leaves the cameras out.
    virtual CStandardCameraModelFactory* CreatCameraModelFactory() = 0;
};

// Plain rows over an optional filter; its camera sub-factory is made once.
class DATAWICK_API CStandardLogicModelFactory : public CLogicModelFactory {
    Q_OBJECT

public:
    explicit CStandardLogicModelFactory(QObject* parent = nullptr);
    CStandardLogicModelFactory(CLogicModelFilter* filter, QObject* parent);
    ~CStandardLogicModelFactory() override;

    CLogicModelFilter* GetFilter() const override { return m_pFilter; }
    CStandardCameraModelFactory* CreatCameraModelFactory() override;

private:
    CLogicModelFilter* m_pFilter = nullptr;
    CStandardCameraModelFactory* m_pCameraFactory = nullptr;
};

} // namespace Datawick
