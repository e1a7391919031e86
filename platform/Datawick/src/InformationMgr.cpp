#include <Datawick/InformationMgr.h>

#include <Datawick/LogicModels.h>

#include <CorvelGUIToolkit/InformationDlg.h>

namespace Datawick {

void CInformationMgr::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(text, parent, keep);
}

void CInformationMgr::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return;
    if (CPublicClientController* controller = CPublicClientController::Instance())
        Q_EMIT controller->SignalAddEvent(text);
    CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(text, parent, false);
}

} // namespace Datawick
