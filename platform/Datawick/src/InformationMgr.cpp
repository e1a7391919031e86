/*
 * A singleton front for popups and event messages that forwards each call to
 * CClientServiceProvider::Current, so the installed host or the default provider decides how they
 * appear. Empty text or path is dropped before forwarding, except by ShowLastErrorInfo and
 * ShowMessageInfo, which forward as given.
 */
#include <Datawick/InformationMgr.h>

#include <Datawick/ClientServiceProvider.h>

namespace Datawick {

CInformationMgr* CInformationMgr::Instance()
{
    return CorvelGUIToolkit::CUiSingleton<CInformationMgr>::Instance();
}

void CInformationMgr::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep)
{
    if (!text.isEmpty())
        CClientServiceProvider::Current().ShowInformationAtScreenRightBottom(text, parent, keep);
}

void CInformationMgr::ShowInfoAtRightBottomANDAddEvent(const QString& text, QWidget* parent)
{
    if (!text.isEmpty())
        CClientServiceProvider::Current().ShowInfoAtRightBottomANDAddEvent(text, parent);
}

void CInformationMgr::ShowLastErrorInfo(const QString& errorText, const QString& resourceName,
                                        const QString& operationText, QWidget* parent)
{
    // Forwarded even when every text is empty; the provider drops an empty composed text.
    CClientServiceProvider::Current().ShowLastErrorInfo(errorText, resourceName, operationText, parent);
}

void CInformationMgr::ShowSnapshotAtScreenRightBottom(const QString& path, QWidget* parent)
{
    if (!path.isEmpty())
        CClientServiceProvider::Current().ShowSnapshotAtScreenRightBottom(path, parent);
}

void CInformationMgr::ShowEventInformation(const QString& text)
{
    if (!text.isEmpty())
        CClientServiceProvider::Current().ShowEventInformation(text);
}

void CInformationMgr::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CClientServiceProvider::Current().ShowMessageInfo(title, text, parent);
}

} // namespace Datawick
