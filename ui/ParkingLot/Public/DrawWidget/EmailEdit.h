#pragma once

#include <CorvelGUIToolkit/LineEdit.h>

namespace ParkingLot {

// A line edit for mail addresses that refuses ";" typed from the keyboard
// (";" separates addresses in the lists the edit feeds).
class CEmailEdit : public CorvelGUIToolkit::CLineEdit {
    Q_OBJECT

public:
    explicit CEmailEdit(QWidget* parent = nullptr);
    ~CEmailEdit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ParkingLot
