#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QSlider>

namespace CorvelGUIToolkit {

// The toolkit's slider (the skin styles it by class).
class CORVELGUI_API CSlider : public QSlider {
    Q_OBJECT

public:
    explicit CSlider(QWidget* parent = nullptr);
    explicit CSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CSlider() override;
};

} // namespace CorvelGUIToolkit
