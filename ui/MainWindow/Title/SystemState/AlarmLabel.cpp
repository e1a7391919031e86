/*
 * Shows a fixed 24-pixel alarm icon whose style sheet swaps the image on hover and press. A click
 * posts a show-alarm event with no data to the client-wide controller. Whatever handles that event
 * does the page change.
 */
#include "ui/MainWindow/Title/SystemState/AlarmLabel.h"

#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/UserEvent.h"

namespace ParkingLot {

CAlarmLabel::CAlarmLabel(QWidget* parent) : CTitleLabel(parent)
{
    setFixedSize(24, 24);
    setStyleSheet(QStringLiteral("QLabel\n{border-image:url(:/ParkingLot/Images/ParkingLot/alarm_num_nor.png); }\n"
                                 "QLabel:hover,QLabel:pressed\n"
                                 "{border-image:url(:/ParkingLot/Images/ParkingLot/alarm_num_hov.png);}"));
    connect(this, &CorvelGUIToolkit::CLabel::SignalMouseClicked, this, &CAlarmLabel::OnSendToAlarm);
}

CAlarmLabel::~CAlarmLabel() = default;

void CAlarmLabel::OnSendToAlarm()
{
    CPublicClientController::PostEvent(new CUserEvent<CShowParkingLotAlarmEvent>(nullptr));
}

} // namespace ParkingLot
