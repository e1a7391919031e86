#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QToolButton>

namespace CorvelGUIToolkit {

// The toolkit's flat picture button of tool bars: icon only, raised on hover,
// never takes the keyboard focus from the video it sits on.
class CORVELGUI_API CToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit CToolButton(QWidget* parent = nullptr);
    ~CToolButton() override;
};

} // namespace CorvelGUIToolkit
