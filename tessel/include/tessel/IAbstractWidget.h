#pragma once

#include <tessel/Export.h>

#include <QString>

class QPixmap;
class QWidget;

namespace tessel {

// A module page as the main window sees it: the console's own page and the
// main page of every application plug-in.
class TESSEL_API IAbstractWidget {
public:
    virtual ~IAbstractWidget();
    virtual QString GetKey() = 0;
    virtual QString GetTitle() = 0;
    virtual QString GetDescription() = 0;
    virtual QPixmap GetControlPanelIcon() = 0;
    virtual QString GetNavigationText() = 0;
    virtual QPixmap GetNavigationIcon() = 0;
    virtual QString GetMenuText() = 0;
    virtual QPixmap GetMenuIcon() = 0;
    virtual QWidget* GetWidget() = 0;
    virtual void OnViewsStarted() = 0;
    virtual bool EnsureContent() = 0;
    virtual void NotifyContent() = 0;
    virtual void UpdateAfterSwitchUser() = 0;
    virtual bool IsBusy() = 0;
    virtual void StopWork() = 0;
    virtual void ClearData() = 0;
    virtual QString GetBusyText() = 0;
    virtual void StopWorkAndClearData() = 0;
};

} // namespace tessel
