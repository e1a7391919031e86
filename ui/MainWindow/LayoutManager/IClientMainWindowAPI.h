#pragma once

#include <QMap>

class QWidget;

namespace ParkingLot {

// Lays out the main frame: part 1 the title bar, part 3 the page stack.
class IClientMainWindowAPI {
public:
    virtual ~IClientMainWindowAPI() = default;
    virtual void LayoutMainWindow(QWidget* parent, QMap<int, QWidget*> parts) = 0;
    virtual void UpdateMainWindowLayout(QWidget* parent, QMap<int, QWidget*> parts) = 0;
};

} // namespace ParkingLot
