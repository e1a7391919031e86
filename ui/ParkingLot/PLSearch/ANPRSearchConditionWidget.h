#pragma once

#include <QDateTime>
#include <QModelIndex>
#include <QSize>
#include <QVector>
#include <QWidget>

namespace Ui {
class VUZISearchConditionWidgetUI;
}

namespace Datawick {
class CLogicModel;
}

namespace ParkingLot {

class CResMgrLogicModelFactory;
struct PLLogQueryStruct;

// The condition form of the record search page's plate recognition mode:
// plate, vehicle colour and type, a camera, area or the whole site, vehicle
// lists and a time span, checked and written into the search condition the
// page sends. The form places its fields itself, in two or three columns.
class CANPRSearchConditionWidget : public QWidget {
    Q_OBJECT

public:
    explicit CANPRSearchConditionWidget(QWidget* parent = nullptr);
    ~CANPRSearchConditionWidget() override;

    // False, with a notice, for a refused time span; the search kind is
    // written either way.
    bool GetSearchCondition(PLLogQueryStruct& condition);
    // The defaults; the camera tree of the current central server is built
    // on the first reset after construction or OnClearData.
    void ResetSearchConditions();
    // The end moves to `end`; a start more than a month before it follows.
    void UpdateEndTime(const QDateTime& end);

signals:
    void SingalSearchClicked();
    // The end time changed.
    void SignalDateTimeChanged(const QDateTime& end);

public slots:
    // Drops the camera tree and its factory.
    void OnClearData();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void OnResetSearchConditions();
    void OnCameraBoxChanged(const QModelIndex& index);

private:
    void UpdateLayout();
    void FillVehicleListBox();
    // The camera box back on the whole site, over the tree (made if none).
    void ResetCameraBox();
    // Site: none (every camera); area: its cameras, or 0 for an area
    // without any (no camera rather than all); camera: its id.
    void GetSelectedCameraIds(QVector<int>& cameraIds) const;

    Ui::VUZISearchConditionWidgetUI* m_pUi;
    Datawick::CLogicModel* m_pCameraModel = nullptr;
    CResMgrLogicModelFactory* m_pModelFactory = nullptr;
    // A site has tens of thousands of cameras: the tree is made when the
    // form first shows, not for a form the operator may never open.
    bool m_bCameraTreePending = false;
    QSize m_size{0, 0};
    int m_nColumnCount = 2;
};

} // namespace ParkingLot
