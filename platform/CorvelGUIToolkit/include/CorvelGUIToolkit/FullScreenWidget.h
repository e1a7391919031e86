#pragma once

#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace CorvelGUIToolkit {

// A part of a page that can be shown alone on the whole screen and put back:
// EnterFullScreen takes it out of its parent into a frameless window on the
// screen it stands on; ExitFullScreen (also Escape while full screen) puts it
// back where it was, in its parent's layout or at its old geometry.
class CORVELGUI_API CFullScreenWidget : public QWidget, public CWidgetSizeFactory {
    Q_OBJECT

public:
    explicit CFullScreenWidget(QWidget* parent = nullptr);
    ~CFullScreenWidget() override;

    void EnterFullScreen();
    void ExitFullScreen();
    bool IsFullScreen() const;

signals:
    void SignalFullScreenChanged(bool fullScreen);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PutBack();

    bool m_bFullScreen = false;
    QPointer<QWidget> m_pOldParent;
    QRect m_oldGeometry;
    int m_nLayoutIndex = -1;
    int m_gridCell[4] = {0, 0, 1, 1};
    Qt::WindowFlags m_oldFlags;
    // Its own style sheet while it stands in its page.
    QString m_ownStyleSheet;
};

} // namespace CorvelGUIToolkit
