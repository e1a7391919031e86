#pragma once

#include <QMap>

class QWidget;

namespace ParkingLot {

// Lays out a title bar's parts: 1 logo, 2 settings label, 3 system-state
// icon, 4 alarm bubble, 5 user widget, 6 window-button box.
class IClientTitleAPI {
public:
    virtual ~IClientTitleAPI() = default;
    virtual void UpdateTitle(QMap<int, QWidget*> parts) = 0;
    virtual void LayoutTitle(QWidget* parent, QMap<int, QWidget*> parts) = 0;
    // Parts 1 and 6 of a detached window's title.
    virtual void LayoutAuxiliaryTitle(QWidget* parent, QMap<int, QWidget*> parts) = 0;
};

} // namespace ParkingLot
