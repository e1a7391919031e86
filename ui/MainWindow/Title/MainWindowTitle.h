#pragma once

#include "ui/MainWindow/Title/WindowTitle.h"

#include <QMap>

namespace ParkingLot {

class CBubbleWidget;
class CResolutionLabel;
class CSystemStateLabel;
class CSystemUserWidget;

// The main frame's title: hands its parts to the layout manager's title
// interface under their fixed keys (1 logo, 2 settings label, 3 state icon,
// 4 alarm bubble, 5 user widget, 6 button box).
class CMainWindowTitle : public CWindowTitle {
    Q_OBJECT

public:
    explicit CMainWindowTitle(QWidget* parent = nullptr);
    ~CMainWindowTitle() override;

    const QMap<int, QWidget*>& GetParts() const { return m_parts; }
    CResolutionLabel* GetResolutionLabel() const { return m_pResolutionLabel; }
    CSystemStateLabel* GetSystemStateLabel() const { return m_pSystemStateLabel; }
    CBubbleWidget* GetBubbleWidget() const { return m_pBubbleWidget; }
    CSystemUserWidget* GetSystemUserWidget() const { return m_pSystemUserWidget; }

private:
    QMap<int, QWidget*> m_parts;
    CResolutionLabel* m_pResolutionLabel = nullptr;
    CSystemStateLabel* m_pSystemStateLabel = nullptr;
    CBubbleWidget* m_pBubbleWidget = nullptr;
    CSystemUserWidget* m_pSystemUserWidget = nullptr;
};

} // namespace ParkingLot
