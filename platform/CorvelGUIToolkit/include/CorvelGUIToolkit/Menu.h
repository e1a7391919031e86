#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QMenu>

namespace CorvelGUIToolkit {

// The toolkit's popup menu, drawn by the skin's style sheet.
class CORVELGUI_API CMenu : public QMenu {
    Q_OBJECT

public:
    explicit CMenu(QWidget* parent = nullptr);
    ~CMenu() override;
};

} // namespace CorvelGUIToolkit
