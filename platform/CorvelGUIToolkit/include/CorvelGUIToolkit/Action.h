#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QAction>

namespace CorvelGUIToolkit {

// The toolkit's menu entry (the skin styles menus by the entries' class).
class CORVELGUI_API CAction : public QAction {
    Q_OBJECT

public:
    explicit CAction(QObject* parent = nullptr);
    CAction(const QString& text, QObject* parent);
    CAction(const QIcon& icon, const QString& text, QObject* parent);
    ~CAction() override;
};

} // namespace CorvelGUIToolkit
