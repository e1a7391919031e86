/*
 * Test doubles for the tessel plug-in interfaces. FakeView logs each lifecycle call it receives
 * into calls and makes its widget the first time views start. FakeAppUI returns a given view as
 * its main widget, and FakeAppPlugin returns a given UI object, which may be null. Tests steer the
 * view through its public fields: busy, busyText, makesWidget and onQuit. Neither FakeAppUI nor
 * FakeAppPlugin deletes the pointers it is given.
 */
#pragma once

#include <tessel/IAbstractAppUI.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/IClientAppPluginAPI.h>

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace lwtest {

// A module view that records the calls it gets.
class FakeView : public tessel::IAbstractWidget {
public:
    // deleted may be null; when set, the test can see that the view was destroyed.
    explicit FakeView(QString name, bool* deleted = nullptr) : m_name(std::move(name)), m_deleted(deleted) {}
    ~FakeView() override
    {
        if (m_deleted)
            *m_deleted = true;
        // QPointer becomes null if something else already destroyed the widget, so the delete then
        // has nothing to act on.
        delete m_widget.data();
    }

    QString GetKey() override { return m_name; }
    QString GetTitle() override { return m_name; }
    QString GetDescription() override { return QString(); }
    QPixmap GetControlPanelIcon() override { return QPixmap(); }
    QString GetNavigationText() override { return QString(); }
    QPixmap GetNavigationIcon() override { return QPixmap(); }
    QString GetMenuText() override { return QString(); }
    QPixmap GetMenuIcon() override { return QPixmap(); }
    // Null until OnViewsStarted has run, and it stays null when makesWidget is false.
    QWidget* GetWidget() override { return m_widget.data(); }
    void OnViewsStarted() override
    {
        calls << QStringLiteral("create");
        // The widget is made only once, so a second start keeps the same one; the object name lets
        // tests find it by the view's name.
        if (makesWidget && !m_widget) {
            m_widget = new QWidget;
            m_widget->setObjectName(m_name);
        }
    }
    bool EnsureContent() override
    {
        calls << QStringLiteral("shown");
        return true;
    }
    void NotifyContent() override { calls << QStringLiteral("closed"); }
    void UpdateAfterSwitchUser() override { calls << QStringLiteral("update"); }
    bool IsBusy() override { return busy; }
    // Clearing busy means a later IsBusy reports false without the test having to reset it.
    void StopWork() override
    {
        calls << QStringLiteral("stop");
        busy = false;
    }
    void ClearData() override { calls << QStringLiteral("clear"); }
    QString GetBusyText() override { return busyText; }
    // Logs "quit" and runs the test's hook, but leaves busy as it was.
    void StopWorkAndClearData() override
    {
        calls << QStringLiteral("quit");
        if (onQuit)
            onQuit();
    }

    // Call names in the order they arrived: create, shown, closed, update, stop, clear, quit.
    QStringList calls;
    bool makesWidget = true;
    bool busy = false;
    QString busyText;
    std::function<void()> onQuit;

private:
    QString m_name;
    bool* m_deleted;
    QPointer<QWidget> m_widget;
};

class FakeAppUI : public tessel::IAbstractAppUI {
public:
    explicit FakeAppUI(tessel::IAbstractWidget* view) : m_view(view) {}
    tessel::IAbstractWidget* GetMainWidget() override { return m_view; }
    tessel::IAbstractWidget* FindWidget(const std::string&) override { return nullptr; }
    QString GetText() override { return QString(); }
    QPixmap GetIcon() override { return QPixmap(); }
    void ReservedAction5() override {}
    void ReservedAction6() override {}

private:
    tessel::IAbstractWidget* m_view;
};

// An application plug-in with a user-interface object (or none).
class FakeAppPlugin : public tessel::IClientAppPluginAPI {
public:
    FakeAppPlugin(std::string name, tessel::IAbstractAppUI* ui) : m_name(std::move(name)), m_ui(ui) {}
    std::string GetName() override { return m_name; }
    void PluginReserved2(void*) override {}
    void PluginReserved3(void*) override {}
    void PluginReserved4(void*) override {}
    void SetSystemManager(tessel::ISystemManager*) override {}
    void SetLogManager(tessel::ILogManager*) override {}
    void SetUserManager(tessel::IUserManager*) override {}
    void SetCmsManager(tessel::ICmsManager*) override {}
    void SetReservedValue(int) override {}
    void PluginReserved10(void*) override {}
    void SetSMSManager(tessel::ISMSManager*) override {}
    void SetStorageServerManager(tessel::IStorageServerManager*) override {}
    void SetNVRServerManager(tessel::INVRServerManager*) override {}
    void SetCVRServerManager(tessel::ICVRServerManager*) override {}
    void PluginReserved15(void*) override {}
    void PluginReserved16(void*) override {}
    void SetEventServerManager(tessel::IEventServerManager*) override {}
    tessel::IUIItemProvider* GetUIItemProvider() override { return nullptr; }
    bool Initialize() override { return true; }
    bool Uninitialize() override { return true; }
    bool CreateUI() override { return true; }
    bool DestroyUI() override { return true; }
    tessel::IAbstractAppUI* GetUI() override { return m_ui; }

private:
    std::string m_name;
    tessel::IAbstractAppUI* m_ui;
};

} // namespace lwtest
