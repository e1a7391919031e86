#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

// The log search page. Until its screen is built it is an empty work page
// that takes the host's two notices.
class CLogSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CLogSearchWidget(QWidget* parent = nullptr);
    ~CLogSearchWidget() override;

    // How many times each notice arrived (the page has nothing else to show yet).
    int SwitchUserCount() const { return m_nSwitchUserCount; }
    int ClearDataCount() const { return m_nClearDataCount; }

public Q_SLOTS:
    void OnUpdateAfterSwitchUser() override;
    void OnClearData() override;

private:
    int m_nSwitchUserCount = 0;
    int m_nClearDataCount = 0;
};

} // namespace ParkingLot
