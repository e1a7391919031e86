#pragma once

#include "ui/ParkingLot/Public/DetailVehicleInfo/DetailVehicleInfoStruct.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class CVehicleBrowseUI;
}

namespace ParkingLot {

class CVehicle;

// The strip of the latest passages along the bottom of the vehicle
// monitoring page: at most 20 records, newest first, shown on as many cards
// as fit its width, with page buttons at its ends and the Left, Right and
// Return keys between the cards. Records come whole from the lanes and the
// page, and change later by partial updates that reach both the stored
// record and a card that shows it. A record is held once, by its id.
class CVehicleBrowse : public QFrame {
    Q_OBJECT

public:
    static constexpr int kMaxCount = 20;

    explicit CVehicleBrowse(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CVehicleBrowse() override;

    // No records; every card empty; both page buttons disabled.
    void Clear();

    // What the strip holds and shows, newest record first, cards left to right.
    const QList<DetailVehicleInfoStruct>& GetVehicleInfos() const { return m_listVehicleInfo; }
    const QList<CVehicle*>& GetCards() const { return m_listVehicle; }
    int GetSpareCardCount() const { return m_listSpareVehicle.size(); }
    int GetFirstIndex() const { return m_nFirstIndex; }
    int GetSelected() const { return m_nSelected; }
    int GetPageLimit() const { return m_nPageLimit; }

    // Records older than those held (the day's passages asked for while
    // live ones kept coming), behind them in the given order; one already
    // held is skipped.
    void AppendEarlierVehicleInfos(const QList<DetailVehicleInfoStruct>& infos);

public Q_SLOTS:
    // The newest record in front; one already held is replaced where it stands.
    void OnAddVehicleInfo(const DetailVehicleInfoStruct& info);
    void OnUpdateVehicleInfo(const DetailVehicleInfoStruct& info);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void OnBtnLeft();
    void OnBtnRight();
    void OnLicensePlateChanged(const QString& strGuid, const QString& strNewLicensePlate);
    void OnSelectVechicleChanged(int nIndex);
    void OnUpdateHighLightInfo(QStringList& listNotifyInfo);

private:
    void Refresh();
    int IndexOf(const std::string& recordId) const;
    void SetCardCount(int nCount);
    void SetMaxCount(int nMaxCount);
    void Relayout();
    // 0 left, 1 right.
    void MoveSelection(int nDirection);

    std::unique_ptr<Ui::CVehicleBrowseUI> m_pUi;
    QList<CVehicle*> m_listVehicle;
    QList<CVehicle*> m_listSpareVehicle;
    QList<DetailVehicleInfoStruct> m_listVehicleInfo;
    int m_nMaxCount = kMaxCount;
    int m_nPageLimit = kMaxCount;
    int m_nFirstIndex = -1;
    int m_nSelected = 0;
};

} // namespace ParkingLot
