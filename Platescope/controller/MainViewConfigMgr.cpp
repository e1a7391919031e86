/*
 * Keeps the main view's settings as named string items read from an XML file and answers typed
 * questions about them by index. LoadConfig fills the owned item list and remembers the path. The
 * getters map an index to an element name through GetItemName and search the list with FindItem.
 * SetItemValue instead reopens the remembered file, edits one element and saves it, leaving the
 * loaded items as they were. The items are owned here and deleted only in the destructor.
 */
#include "Platescope/controller/MainViewConfigMgr.h"

#include "Platescope/controller/MainViewConfigItem.h"

#include <CorvelGUIToolkit/GenericDS.h>

namespace Platescope {

CMainViewConfigMgr::CMainViewConfigMgr() = default;

CMainViewConfigMgr::~CMainViewConfigMgr()
{
    ClearItems();
}

bool CMainViewConfigMgr::LoadConfig(const QString& path)
{
    // A failed load returns before the path or the list is touched, so the settings from an
    // earlier successful load keep answering.
    CorvelGUIToolkit::CGenericDS document;
    if (!document.LoadXML(path))
        return false;
    m_strPath = path;
    // Each top-level child of the document becomes one item, duplicates included; FindItem later
    // returns the earliest of them.
    for (int i = 0; i < document.GetChildrenCount(); ++i) {
        const CorvelGUIToolkit::CGenericDS setting = document.GetChild(i);
        auto* item = new MainViewConfigItem;
        item->SetName(setting.GetName());
        // Without a Value child the value is empty: the getters read 0 and false.
        item->SetValue(setting.GetChildByName(QStringLiteral("Value")).GetValue());
        m_vecItems.push_back(item);
    }
    return true;
}

QString CMainViewConfigMgr::GetItemName(int index)
{
    switch (index) {
    case MaxViewNumberForAllMainStream:
        return QStringLiteral("MaxViewNumberForAllMainStream");
    case LicensePlateViewFullScreen:
        return QStringLiteral("LicensePlateViewFullScreen");
    case SecondViewFullScreen:
        return QStringLiteral("SecondViewFullScreen");
    case ThirdViewFullScreen:
        return QStringLiteral("ThirdViewFullScreen");
    case ForthViewFullScreen:
        return QStringLiteral("ForthViewFullScreen");
    default:
        return QString();
    }
}

MainViewConfigItem* CMainViewConfigMgr::FindItem(int index) const
{
    const QString name = GetItemName(index);
    for (MainViewConfigItem* item : m_vecItems)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

int CMainViewConfigMgr::GetMaxViewNumberForAllMainStream() const
{
    const MainViewConfigItem* item = FindItem(MaxViewNumberForAllMainStream);
    // Only a missing item gives 9. A present value that does not parse as a base-10 number gives
    // 0, because toInt reports failure as 0.
    return item ? item->GetValue().toInt(nullptr, 10) : 9;
}

bool CMainViewConfigMgr::IsOn(int index) const
{
    const MainViewConfigItem* item = FindItem(index);
    // Only a value that reads as the number 1 is on; "0", "2", text and a missing item are all
    // off.
    return item && item->GetValue().toInt(nullptr, 10) == 1;
}

bool CMainViewConfigMgr::IsLicensePlateViewFullScreen() const
{
    return IsOn(LicensePlateViewFullScreen);
}

bool CMainViewConfigMgr::IsSecondViewFullScreen() const
{
    return IsOn(SecondViewFullScreen);
}

bool CMainViewConfigMgr::IsThirdViewFullScreen() const
{
    return IsOn(ThirdViewFullScreen);
}

bool CMainViewConfigMgr::IsForthViewFullScreen() const
{
    return IsOn(ForthViewFullScreen);
}

bool CMainViewConfigMgr::SetLicensePlateViewFullScreen(bool on)
{
    return SetItemValue(LicensePlateViewFullScreen, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CMainViewConfigMgr::SetSecondViewFullScreen(bool on)
{
    return SetItemValue(SecondViewFullScreen, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CMainViewConfigMgr::SetThirdViewFullScreen(bool on)
{
    return SetItemValue(ThirdViewFullScreen, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CMainViewConfigMgr::SetForthViewFullScreen(bool on)
{
    return SetItemValue(ForthViewFullScreen, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CMainViewConfigMgr::SetItemValue(int index, const QString& value)
{
    // The file is read afresh rather than rebuilt from the loaded items, so the edit applies to
    // the file's current content and not to what is in memory.
    CorvelGUIToolkit::CGenericDS document;
    if (m_strPath.isEmpty() || !document.LoadXML(m_strPath))
        return false;
    const QString name = GetItemName(index);
    bool result = false;
    for (int i = 0; i < document.GetChildrenCount(); ++i) {
        CorvelGUIToolkit::CGenericDS setting = document.GetChild(i);
        if (setting.GetName() != name)
            continue;
        CorvelGUIToolkit::CGenericDS element = setting.GetChildByName(QStringLiteral("Value"));
        // Only the first element with the setting's name is edited, and the file is saved only
        // when this write reports success.
        result = element.SetValue(value);
        break;
    }
    // The document is written to a temporary file renamed into place.
    return result && document.SaveXML(m_strPath);
}

void CMainViewConfigMgr::ClearItems()
{
    // The items were allocated in LoadConfig and this list owns them.
    for (MainViewConfigItem* item : m_vecItems)
        delete item;
    m_vecItems.clear();
}

} // namespace Platescope
