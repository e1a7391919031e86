#pragma once

#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

class QLabel;

namespace ParkingLot {

// "Exit the parking lot client?": accepted means yes.
class CQuitDialog : public CorvelGUIToolkit::CBaseDialogWithBottom {
    Q_OBJECT

public:
    explicit CQuitDialog(QWidget* parent = nullptr);
    ~CQuitDialog() override;

private:
    QLabel* m_pLabel = nullptr;
};

} // namespace ParkingLot
