#pragma once

// The flat lists of resource rows the library's models are made of: one
// per kind and site (and per area for cameras). The health tables combine
// them; the trees show them under their group nodes. A list owns its rows.

#include <Datawick/Export.h>
#include <Datawick/QID.h>

#include <CorvelGUIToolkit/StandardItemModel.h>

#include <vector>

namespace tessel {
class ICamera;
}

namespace Datawick {

class CCameraEvent;
class CCameraNickNameItem;
class CStandardCameraModelFactory;
struct LogicNodeParam;

class DATAWICK_API CResourceListModel : public CorvelGUIToolkit::CStandardItemModel {
    Q_OBJECT

public:
    explicit CResourceListModel(QObject* parent = nullptr);
    ~CResourceListModel() override;

    // Appends the rows (the list takes them); null rows are skipped.
    void AppendRows(const QList<QStandardItem*>& rows);
};

// The encoding devices of a site.
class DATAWICK_API CEncDeviceListModel : public CResourceListModel {
    Q_OBJECT

public:
    explicit CEncDeviceListModel(QObject* parent = nullptr);
    ~CEncDeviceListModel() override;

    // The list of the site's common encoding devices, the only kind the
    // console holds: this list itself.
    CResourceListModel* GetCommonEncDeviceListModel() { return this; }
};

// Camera rows; tells of their cameras' events.
class DATAWICK_API CCameraListModel : public CResourceListModel {
    Q_OBJECT

public:
    explicit CCameraListModel(QObject* parent = nullptr);
    ~CCameraListModel() override;

    // The first row of that camera; null when none.
    CCameraNickNameItem* FindItemByCameraID(QID cameraId) const;
    // Called by the rows' base handling.
    void NotifyCameraEvent(const CCameraEvent& event);

signals:
    void SignalCameraEvent(const Datawick::CCameraEvent& event);
};

// A list of every camera handed to it, with rows made by the camera
// sub-factory (a null row leaves its camera out). The cameras are usually a
// logic model's; their interfaces outlive the rows.
class DATAWICK_API CAllCameraListModel : public CCameraListModel {
    Q_OBJECT

public:
    CAllCameraListModel(const LogicNodeParam& param, const std::vector<tessel::ICamera*>& cameras,
                        CStandardCameraModelFactory* factory, QObject* parent = nullptr);
    ~CAllCameraListModel() override;
};

} // namespace Datawick
