#pragma once

#include "ui/MainWindow/Title/WindowTitle.h"

#include <QMap>

namespace ParkingLot {

// The main frame's title: hands its parts to the layout manager's title
// interface under their fixed keys (1 logo, 6 button box; 2 to 5 the status
// widgets).
class CMainWindowTitle : public CWindowTitle {
    Q_OBJECT

public:
    explicit CMainWindowTitle(QWidget* parent = nullptr);
    ~CMainWindowTitle() override;

    const QMap<int, QWidget*>& GetParts() const { return m_parts; }

private:
    QMap<int, QWidget*> m_parts;
};

} // namespace ParkingLot
