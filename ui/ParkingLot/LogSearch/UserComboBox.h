#pragma once

#include <CorvelGUIToolkit/ComboBox.h>

namespace ParkingLot {

// The users of the central server the operator is logged in to, "All" (-1)
// first when there are several; each entry carries the user's id.
class CUserComboBox : public CorvelGUIToolkit::CComboBox {
    Q_OBJECT

public:
    explicit CUserComboBox(QWidget* parent = nullptr);
    ~CUserComboBox() override;

    // Empty without a current central server or a log-in to it.
    void FillUsers();
    // FillUsers, then the first entry.
    void Reset();
};

} // namespace ParkingLot
