#include <Datawick/InformationMgr.h>

#include <CorvelGUIToolkit/InformationDlg.h>

namespace Datawick {

void CInformationMgr::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    CorvelGUIToolkit::CInformationDlg::ShowInformationAtScreenRightBottom(text, parent, keep);
}

} // namespace Datawick
