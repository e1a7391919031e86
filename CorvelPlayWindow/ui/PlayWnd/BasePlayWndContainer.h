#pragma once

#include <CorvelGUIToolkit/FullScreenWidget.h>

#include <QVector>

namespace CorvelGUIToolkit {
class CWidgetLayoutMgr;
}

namespace CorvelPlayWindow {

class CBasePlayWnd;

// A grid of play-window frames after the program folder's layout file: one
// frame is selected at a time (the one last pressed), and a frame that asks
// for it (double click while playing) is maximised over the grid and back.
// The grid can go full screen.
class CBasePlayWndContainer : public CorvelGUIToolkit::CFullScreenWidget {
    Q_OBJECT

public:
    explicit CBasePlayWndContainer(QWidget* parent = nullptr);
    ~CBasePlayWndContainer() override;

    // A null frame, or one already held, is a caller error and is ignored.
    void AddPlayWnd(CBasePlayWnd* wnd);
    void GetPlayWndList(QVector<CBasePlayWnd*>& out) const;
    void SelectPlayWnd(CBasePlayWnd* wnd);
    CBasePlayWnd* GetSelectedPlayWnd() const { return m_pSelected; }

    void ReDisplay(int splitType);
    int GetSplitType() const;
    void ShowMaximized(QWidget* wnd);
    CorvelGUIToolkit::CWidgetLayoutMgr* GetLayoutMgr() const { return m_pLayoutMgr; }
    void SetMaxNormalEnabled(bool enabled) { m_bMaxNormalEnabled = enabled; }
    bool IsMaxNormalEnabled() const { return m_bMaxNormalEnabled; }

signals:
    void SignalSelectChanged(CorvelPlayWindow::CBasePlayWnd* wnd);

private slots:
    void OnMouseSelected(CBasePlayWnd* wnd);
    void OnShowMaxOrNormal(CBasePlayWnd* wnd);

private:
    CorvelGUIToolkit::CWidgetLayoutMgr* m_pLayoutMgr;
    QVector<CBasePlayWnd*> m_playWnds;
    CBasePlayWnd* m_pSelected = nullptr;
    bool m_bMaxNormalEnabled = true;
};

} // namespace CorvelPlayWindow
