#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QScrollArea>

namespace CorvelGUIToolkit {

// The toolkit's scroll area: frameless, its content resized with it; the skin
// styles its bars.
class CORVELGUI_API CScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit CScrollArea(QWidget* parent = nullptr);
    ~CScrollArea() override;
};

} // namespace CorvelGUIToolkit
