/*
 * Builds the title bar of a detached window on the shared window title. The size button drops the
 * resolution menu as soon as it is pressed, and the minimise button is hidden. Only the logo (key
 * 1) and the button box (key 6) go to the layout manager's auxiliary title.
 */
#include "ui/MainWindow/Title/AuxiliaryWindowTitle.h"

#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/Title/ResolutionMenu.h"

#include <QLabel>
#include <QMap>
#include <QToolButton>

namespace ParkingLot {

CAuxiliaryWindowTitle::CAuxiliaryWindowTitle(QWidget* parent)
    : CWindowTitle(parent)
{
    setObjectName(QStringLiteral("CAuxiliaryWindowTitle"));
    GetSizeBtn()->setMenu(GetResolutionMenu());
    GetSizeBtn()->setPopupMode(QToolButton::InstantPopup);
    GetMinimizeBtn()->hide();
    QMap<int, QWidget*> parts;
    parts.insert(1, GetLogoLabel());
    parts.insert(6, CreateButtonBox());
    if (IClientTitleAPI* api = CLayoutManager::Instance()->GetTitleAPI())
        api->LayoutAuxiliaryTitle(this, parts);
}

CAuxiliaryWindowTitle::~CAuxiliaryWindowTitle() = default;

} // namespace ParkingLot
