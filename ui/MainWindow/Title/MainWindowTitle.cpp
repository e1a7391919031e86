/*
 * Builds the main frame's title. It creates the resolution label, state label, alarm bubble and
 * user widget, and wires the title's two size signals into the resolution label. It then hands all
 * six parts by key to the layout manager's title interface. The static maximize mode set at the
 * end is the one the resolution label reads when Maximize is chosen, so this title maximises
 * rather than going full screen.
 */
#include "ui/MainWindow/Title/MainWindowTitle.h"

#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"
#include "ui/MainWindow/LayoutManager/LayoutManager.h"
#include "ui/MainWindow/Title/ResolutionLabel.h"
#include "ui/MainWindow/Title/SystemState/BubbleWidget.h"
#include "ui/MainWindow/Title/SystemState/SystemStateLabel.h"
#include "ui/MainWindow/Title/SystemUserWidget.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>

#include <QLabel>

namespace ParkingLot {

CMainWindowTitle::CMainWindowTitle(QWidget* parent)
    : CWindowTitle(parent)
{
    setObjectName(QStringLiteral("CMainWindowTitle"));
    // The console can be closed while a device log-in is waited for.
    CorvelGUIToolkit::CChaseDialog::LetThrough(GetCloseBtn());

    m_pResolutionLabel = new CResolutionLabel(this);
    m_pResolutionLabel->setFixedSize(24, 24);
    connect(this, &CWindowTitle::SignalShowSize, m_pResolutionLabel, &CResolutionLabel::OnShowResolution);
    // Queued, so the label reads the window's state once control is back in the event loop, not
    // inside the emitting code.
    connect(this, &CWindowTitle::SignalWndSizeStatusChanged, m_pResolutionLabel,
            &CResolutionLabel::OnUpdateResolution, Qt::QueuedConnection);

    m_pSystemStateLabel = new CSystemStateLabel(this);
    m_pBubbleWidget = new CBubbleWidget(this);
    m_pSystemUserWidget = new CSystemUserWidget(this);

    m_parts.insert(1, GetLogoLabel());
    m_parts.insert(2, m_pResolutionLabel);
    m_parts.insert(3, m_pSystemStateLabel);
    m_parts.insert(4, m_pBubbleWidget);
    m_parts.insert(5, m_pSystemUserWidget);
    m_parts.insert(6, CreateButtonBox());
    // Without a registered title interface the parts are created but not laid out. m_parts is kept
    // either way for GetParts.
    if (IClientTitleAPI* api = CLayoutManager::Instance()->GetTitleAPI())
        api->LayoutTitle(this, m_parts);

    CorvelGUIToolkit::CWidgetMaximizeManager::SetMaximizeMode(CorvelGUIToolkit::CWidgetMaximizeManager::MaximizeMode);
}

CMainWindowTitle::~CMainWindowTitle() = default;

} // namespace ParkingLot
