#pragma once

#include "ui/MainWindow/Title/SystemState/TitleLabel.h"

namespace ParkingLot {

class CSystemStateWidget;

// The system-state icon: its object name ("CSystemStateLabel_nor", "_low",
// "_hig") selects its picture in its own style sheet; the load popup shows
// while the pointer is over it.
class CSystemStateLabel : public CTitleLabel {
    Q_OBJECT

public:
    explicit CSystemStateLabel(QWidget* parent = nullptr);
    ~CSystemStateLabel() override;

    // The object name for a load level: high above 60.
    static QString LevelName(int level);

    CSystemStateWidget* GetStateWidget() const { return m_pStateWidget; }

public Q_SLOTS:
    void OnChangeSystemStateLevel(int level);

private:
    CSystemStateWidget* m_pStateWidget = nullptr;
};

} // namespace ParkingLot
