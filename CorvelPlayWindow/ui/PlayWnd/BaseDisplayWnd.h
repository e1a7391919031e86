#pragma once

#include <QFrame>

namespace CorvelPlayWindow {

// A display window: the plain widget that a rendering library paints the
// picture into (the widget itself is the window handed to the library).
class CBaseDisplayWnd : public QFrame {
    Q_OBJECT

public:
    explicit CBaseDisplayWnd(QWidget* parent = nullptr);
    ~CBaseDisplayWnd() override;

    virtual int GetDisplayKind() = 0;
};

} // namespace CorvelPlayWindow
