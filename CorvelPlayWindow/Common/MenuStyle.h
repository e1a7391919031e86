#pragma once

#include <QString>

namespace CorvelPlayWindow {

// The one look of the component's menus.
inline QString PlayWindowMenuStyleSheet()
{
    return QStringLiteral("QMenu\n{background-color: rgb(89,89,89);\n color: rgb(255,255,255);}\n"
                          "QMenu::item\n{padding: 6px 20px;}");
}

// Where the component's bare tool-bar picture names live.
inline QString ToolbarPicture(const QString& name)
{
    return QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/") + name;
}

} // namespace CorvelPlayWindow
