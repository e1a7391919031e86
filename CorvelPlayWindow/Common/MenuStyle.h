#pragma once

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QAction>
#include <QIcon>
#include <QString>
#include <QVariant>

namespace CorvelPlayWindow {

// The one look of the component's menus.
inline QString PlayWindowMenuStyleSheet()
{
    return QStringLiteral("QMenu\n{background-color: rgb(89,89,89);\n color: rgb(255,255,255);}\n"
                          "QMenu::item\n{padding: 6px 20px;}");
}

// Gives an action the picture at path and remembers the path with it (the
// property "lwIconPath"), so what an entry shows can be told without the
// picture itself.
inline void SetActionIcon(QAction* action, const QString& path)
{
    action->setIcon(path.isEmpty() ? QIcon() : CorvelGUIToolkit::SkinIcon(path));
    action->setProperty("lwIconPath", path);
}

} // namespace CorvelPlayWindow
