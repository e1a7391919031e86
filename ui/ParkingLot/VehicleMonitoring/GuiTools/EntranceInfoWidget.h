#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class CEntranceInfoWidgetUI;
}

namespace ParkingLot {

// The nine texts the entrance information panel shows, empty when built.
struct EntranceInfoStruct {
    QString qstrOwnerName;
    QString qstrPhone;
    QString qstrGender;
    QString qstrDepartment;
    QString qstrParkingLotName;
    QString qstrGatewayName;
    QString qstrEntranceTime;
    QString qstrCountry;
    QString qstrParkingType;
};

// An entry lane's read-only panel: the owner of the vehicle that has just
// passed (name, phone, gender, department) and its entry (car park, lane,
// entry time, country, parking type), shown as given.
class CEntranceInfoWidget : public QWidget {
    Q_OBJECT

public:
    explicit CEntranceInfoWidget(QWidget* parent = nullptr);
    ~CEntranceInfoWidget() override;

    void SetEntranceInfo(const EntranceInfoStruct& info);
    void ClearEntranceInfo();

private:
    std::unique_ptr<Ui::CEntranceInfoWidgetUI> m_pUi;
};

} // namespace ParkingLot
