#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QFrame>

namespace CorvelGUIToolkit {

// The toolkit's frame base: a QFrame the skin's style sheet can draw.
class CORVELGUI_API CFrame : public QFrame {
    Q_OBJECT

public:
    explicit CFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CFrame() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace CorvelGUIToolkit
