#pragma once

#include <CorvelGUIToolkit/Menu.h>

namespace CorvelPlayWindow {

// The context menu of a play display window.
class CBasePlayWndMenu : public CorvelGUIToolkit::CMenu {
    Q_OBJECT

public:
    explicit CBasePlayWndMenu(QWidget* parent);
    ~CBasePlayWndMenu() override;

    // A separator, unless the menu is empty or already ends with one.
    void AddSeparatorIfNeeded();

    virtual void SetDigitalZoomState(bool zoomOn) = 0;
};

} // namespace CorvelPlayWindow
