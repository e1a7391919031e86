/*
 * Keeps the ordered list of module views and a name-keyed map of module pages. Init puts the
 * console's own view first, then each loaded plug-in's main widget under its plug-in name. UnInit
 * deletes only the entries with an empty name. The plug-in source and the own-view factory are
 * process-wide, set by static setters under a mutex and copied at Init. The broadcast calls walk a
 * copy of the list and skip null views.
 */
#include "ui/MainWindow/ViewStoregeManager.h"

#include "ui/ParkingLot/ParkingLotWidget/AbstractParkingLotWidget.h"

#include <Plinth/Assert.h>
#include <tessel/IAbstractAppUI.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/IClientAppPluginAPI.h>

#include <mutex>

namespace ParkingLot {

namespace {

// One pair of sources for the whole process, shared by every instance; the mutex guards each read
// and write.
struct Sources {
    std::mutex mutex;
    CViewStoregeManager::PluginSource plugins;
    CViewStoregeManager::OwnViewFactory ownView;
};

Sources& TheSources()
{
    static Sources sources;
    return sources;
}

} // namespace

CViewStoregeManager::CViewStoregeManager() = default;
CViewStoregeManager::~CViewStoregeManager() = default;

void CViewStoregeManager::SetPluginSource(PluginSource source)
{
    std::lock_guard<std::mutex> lock(TheSources().mutex);
    TheSources().plugins = std::move(source);
}

void CViewStoregeManager::SetOwnViewFactory(OwnViewFactory factory)
{
    std::lock_guard<std::mutex> lock(TheSources().mutex);
    TheSources().ownView = std::move(factory);
}

void CViewStoregeManager::Init()
{
    // Only the page map is cleared here, because the view list is emptied by UnInit, so each Init
    // is paired with an UnInit.
    m_elements.clear();

    PluginSource plugins;
    OwnViewFactory ownView;
    {
        // Copied under the lock and called outside it, so a source may itself call a setter
        // without deadlock.
        std::lock_guard<std::mutex> lock(TheSources().mutex);
        plugins = TheSources().plugins;
        ownView = TheSources().ownView;
    }

    // A factory's view, like the default one, goes in with an empty plug-in name, so UnInit
    // deletes it.
    tessel::IAbstractWidget* pAbstractWidget = ownView ? ownView() : new CAbstractParkingLotWidget;
    PLINTH_ASSERT(pAbstractWidget);
    m_entries.append(qMakePair(pAbstractWidget, QString()));

    // With no plug-in source the list holds only the console's own view.
    if (!plugins)
        return;
    for (tessel::IClientAppPluginAPI* plugin : plugins()) {
        // Null plug-ins and plug-ins without a UI are skipped. A null main widget is still listed,
        // and the broadcasts and GetView then skip it.
        if (!plugin)
            continue;
        tessel::IAbstractAppUI* ui = plugin->GetUI();
        if (!ui)
            continue;
        m_entries.append(qMakePair(ui->GetMainWidget(), QString::fromStdString(plugin->GetName())));
    }
}

void CViewStoregeManager::UnInit()
{
    // The list is copied and emptied first, and the deletes work on the copy.
    const QVector<Entry> entries = m_entries;
    m_entries.clear();
    for (const Entry& entry : entries) {
        // An empty plug-in name marks a view owned here; plug-in views are left to their plug-ins.
        if (entry.second.isEmpty())
            delete entry.first;
    }
}

void CViewStoregeManager::ForEachView(const std::function<void(tessel::IAbstractWidget*)>& call) const
{
    // Walks a copy, so a call that changes the list does not disturb the loop.
    const QVector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        if (entry.first)
            call(entry.first);
    }
}

void CViewStoregeManager::NotifyViewsStarted()
{
    ForEachView([](tessel::IAbstractWidget* view) { view->OnViewsStarted(); });
}

void CViewStoregeManager::UpdateViewsAfterLogin()
{
    ForEachView([](tessel::IAbstractWidget* view) { view->UpdateAfterSwitchUser(); });
}

tessel::IAbstractWidget* CViewStoregeManager::GetView(const QString& name, const QString& pluginName) const
{
    const QVector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        // The view must be non-null and match both the plug-in name (empty for the console's own
        // view) and the key.
        if (entry.first && entry.second == pluginName && entry.first->GetKey() == name)
            return entry.first;
    }
    return nullptr;
}

void CViewStoregeManager::GetViews(QVector<tessel::IAbstractWidget*>& out) const
{
    out.clear();
    // Unlike the other walks, null views are kept, one per entry in list order.
    for (const Entry& entry : m_entries)
        out.append(entry.first);
}

void CViewStoregeManager::GetViewEntries(QVector<Entry>& out) const
{
    out = m_entries;
}

void CViewStoregeManager::StopWorkingViews()
{
    ForEachView([](tessel::IAbstractWidget* view) {
        // Only views that report busy are stopped; idle views are left alone.
        if (view->IsBusy())
            view->StopWork();
    });
}

void CViewStoregeManager::ClearViewsData()
{
    ForEachView([](tessel::IAbstractWidget* view) { view->ClearData(); });
}

void CViewStoregeManager::StopAllViews()
{
    ForEachView([](tessel::IAbstractWidget* view) { view->StopWorkAndClearData(); });
}

void CViewStoregeManager::AddElement(const QString& name, QWidget* widget, const QIcon& selectedIcon,
                                     const QIcon& normalIcon)
{
    // insert replaces any page already registered under the same name.
    m_elements.insert(name, Element{widget, selectedIcon, normalIcon});
}

QWidget* CViewStoregeManager::GetElementWidget(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // The QPointer gives null once the widget is destroyed; an unknown name gives a default
    // element, so null as well.
    return m_elements.value(name).widget.data();
}

QIcon CViewStoregeManager::GetElementSelectedIcon(const QString& name) const
{
    // An empty or unknown name gives a null icon.
    if (name.isEmpty())
        return QIcon();
    return m_elements.value(name).selectedIcon;
}

QIcon CViewStoregeManager::GetElementNormalIcon(const QString& name) const
{
    if (name.isEmpty())
        return QIcon();
    return m_elements.value(name).normalIcon;
}

QString CViewStoregeManager::GetLicensePlateName()
{
    // Fixed, untranslated names.
    return QStringLiteral("License Plate Recognition");
}

QString CViewStoregeManager::GetVehicleTrackingName()
{
    return QStringLiteral("Vehicle Tracking");
}

QString CViewStoregeManager::GetVehicleSearchName()
{
    return QStringLiteral("Vehicle Search");
}

QString CViewStoregeManager::GetAlarmCenterName()
{
    return QStringLiteral("Alarm Center");
}

QString CViewStoregeManager::GetHealthName()
{
    return QStringLiteral("Health");
}

QString CViewStoregeManager::GetSystemName()
{
    return QStringLiteral("System");
}

} // namespace ParkingLot
