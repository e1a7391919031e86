#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QIcon>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <vector>

namespace tessel {
class IAbstractWidget;
class IClientAppPluginAPI;
}

namespace ParkingLot {

// The module views frames can show: the console's own view (empty plug-in
// name, owned here) and the main view of every loaded application plug-in
// (owned by the plug-in), in that order; and the registry of the module
// pages by name. GUI thread only.
class CViewStoregeManager : public CorvelGUIToolkit::CUiSingleton<CViewStoregeManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CViewStoregeManager>;

public:
    using Entry = QPair<tessel::IAbstractWidget*, QString>; // view, plug-in name
    // Answers the loaded application plug-ins in load order.
    using PluginSource = std::function<std::vector<tessel::IClientAppPluginAPI*>()>;
    // Makes the console's own view.
    using OwnViewFactory = std::function<tessel::IAbstractWidget*()>;

    ~CViewStoregeManager();

    // Where Init takes the plug-ins from; none until the plug-in host sets it.
    static void SetPluginSource(PluginSource source);
    // For tests: replaces the console's own view (null factory: the default).
    static void SetOwnViewFactory(OwnViewFactory factory);

    void Init();
    void UnInit();
    void NotifyViewsStarted();
    void UpdateViewsAfterLogin();
    tessel::IAbstractWidget* GetView(const QString& name, const QString& pluginName) const;
    void GetViews(QVector<tessel::IAbstractWidget*>& out) const;
    void GetViewEntries(QVector<Entry>& out) const;
    void StopWorkingViews();
    void ClearViewsData();
    void StopAllViews();

    void AddElement(const QString& name, QWidget* widget, const QIcon& selectedIcon, const QIcon& normalIcon);
    QWidget* GetElementWidget(const QString& name) const;
    QIcon GetElementSelectedIcon(const QString& name) const;
    QIcon GetElementNormalIcon(const QString& name) const;

    static QString GetLicensePlateName();
    static QString GetVehicleTrackingName();
    static QString GetVehicleSearchName();
    static QString GetAlarmCenterName();
    static QString GetHealthName();
    static QString GetSystemName();

private:
    CViewStoregeManager();
    void ForEachView(const std::function<void(tessel::IAbstractWidget*)>& call) const;

    struct Element {
        QPointer<QWidget> widget;
        QIcon selectedIcon;
        QIcon normalIcon;
    };

    QVector<Entry> m_entries;
    QMap<QString, Element> m_elements;
};

} // namespace ParkingLot
