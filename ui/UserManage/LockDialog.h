#pragma once

#include <QDialog>

class QFrame;

namespace ParkingLot {

// The lock picture over the locked main window: a small half-transparent
// black window saying "click to unlock"; any press accepts it.
class CLockDialog : public QDialog {
    Q_OBJECT

public:
    explicit CLockDialog(QWidget* parent = nullptr);
    ~CLockDialog() override;

    int exec() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* m_pFrame = nullptr;
};

} // namespace ParkingLot
