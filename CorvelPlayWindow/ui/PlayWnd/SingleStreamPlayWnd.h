#pragma once

#include <QFrame>
#include <QPointer>

namespace CorvelPlayWindow {

class CBasePlayWnd;

// One play window with its bars laid out under it for good (the bars of the
// inner window's display window, and any widget added below): the inner
// window's hover logic is switched off.
class CSingleStreamPlayWnd : public QFrame {
    Q_OBJECT

public:
    explicit CSingleStreamPlayWnd(QWidget* parent = nullptr);
    ~CSingleStreamPlayWnd() override;

    void SetPlayWnd(CBasePlayWnd* wnd);
    CBasePlayWnd* GetPlayWndObject() const { return m_pPlayWnd; }
    void SetToolBar(QWidget* bar);
    void SetStateBar(QWidget* bar);
    // Appends a widget under the others (for instance a playback control bar).
    void AddWidget(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReplaceBar(QPointer<QWidget>& slot, QWidget* bar);

    QPointer<CBasePlayWnd> m_pPlayWnd;
    QPointer<QWidget> m_pToolBar;
    QPointer<QWidget> m_pStateBar;
};

} // namespace CorvelPlayWindow
