#include "ui/MainWindow/Title/MainWindowTitle.h"

#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/Title/ResolutionMenu.h"

#include <CorvelGUIToolkit/WidgetMaximizeManager.h>

#include <QLabel>

namespace ParkingLot {

CMainWindowTitle::CMainWindowTitle(QWidget* parent)
    : CWindowTitle(parent)
{
    setObjectName(QStringLiteral("CMainWindowTitle"));
    // Until the settings label takes it over, the title's own size menu
    // applies the sizes the frame relays (-1 x -1: maximised).
    connect(this, &CWindowTitle::SignalShowSize, GetResolutionMenu(), &CResolutionMenu::OnShowResolution);
    connect(this, &CWindowTitle::SignalWndSizeStatusChanged, GetResolutionMenu(),
            &CResolutionMenu::OnUpdateResolution, Qt::QueuedConnection);

    m_parts.insert(1, GetLogoLabel());
    m_parts.insert(6, CreateButtonBox());
    if (IClientTitleAPI* api = CLayoutManager::Instance()->GetTitleAPI())
        api->LayoutTitle(this, m_parts);

    CorvelGUIToolkit::CWidgetMaximizeManager::SetMaximizeMode(CorvelGUIToolkit::CWidgetMaximizeManager::MaximizeMode);
}

CMainWindowTitle::~CMainWindowTitle() = default;

} // namespace ParkingLot
