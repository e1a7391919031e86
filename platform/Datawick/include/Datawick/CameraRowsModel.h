#pragma once

#include <Datawick/Export.h>
#include <Datawick/QID.h>

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace tessel {
class ICamera;
}

namespace Datawick {

class CCameraEvent;

// Camera rows computed from the cameras when a view reads them: the same
// roles as a CCameraNickNameItem row, without an item, object or observer
// per row (a large site has tens of thousands). Only a row's decoration is
// kept when set. One observer watches every camera of the list and tells of
// their events. The cameras outlive the list. GUI thread only.
class DATAWICK_API CCameraRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    CCameraRowsModel(std::vector<tessel::ICamera*> cameras, QObject* parent = nullptr);
    ~CCameraRowsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Keeps the decoration only; false for any other role.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // The first row of that camera; -1 when none.
    int RowOf(QID cameraId) const;
    tessel::ICamera* CameraAt(int row) const;

signals:
    void SignalCameraEvent(const Datawick::CCameraEvent& event);

private:
    struct Watch;

    void Forget(tessel::ICamera* camera);

    std::vector<tessel::ICamera*> m_cameras;
    std::vector<QID> m_ids;
    std::vector<QVariant> m_decorations;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Datawick
