#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QSlider>

namespace CorvelGUIToolkit {

// The toolkit's slider (the skin styles it by class). It reports a position
// the user chose once: when the handle is let go after a drag, or at once
// when the groove is clicked (the handle jumps to the click). Positions set
// by code are not reported.
class CORVELGUI_API CSlider : public QSlider {
    Q_OBJECT

public:
    explicit CSlider(QWidget* parent = nullptr);
    explicit CSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CSlider() override;

Q_SIGNALS:
    void SignalValueChangedReleased(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Init();
};

} // namespace CorvelGUIToolkit
