#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>

namespace CorvelPlayWindow {

class CBasePlayDisplayWnd;

// The frame of a video view: a one-pixel border, a background and the
// selection state, with the display window (the widget the rendering
// libraries paint the picture into) kept inside its margins at the picture's
// aspect ratio. Presses and double clicks are reported for the grid.
class CBasePlayWnd : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor m_colorBorder READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(QColor m_colorFocusInSelectedBorder READ GetFocusInSelectedBorderColor WRITE
                   SetFocusInSelectedBorderColor)
    Q_PROPERTY(QColor m_colorFocusOutSelectedBorder READ GetFocusOutSelectedBorderColor WRITE
                   SetFocusOutSelectedBorderColor)
    Q_PROPERTY(QColor m_colorBackground READ GetBackgroundColor WRITE SetBackgroundColor)

public:
    explicit CBasePlayWnd(QWidget* parent = nullptr);
    ~CBasePlayWnd() override;

    // The frame becomes its parent; the previous one is hidden, not deleted.
    void SetDisplayWnd(QWidget* wnd);
    // The display window when it is a CBasePlayDisplayWnd, else null.
    CBasePlayDisplayWnd* GetDisplayWnd() const;
    QWidget* GetDisplayWidget() const { return m_pDisplayWnd; }

    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }

    void SetMargins(int left, int top, int right, int bottom);
    void AddMargins(int left, int top, int right, int bottom);
    void GetMargins(int& left, int& top, int& right, int& bottom) const;

    // -1/-1 (or any part 0 or less): no ratio, the display window fills the margins.
    void SetDisplayRatio(int width, int height);
    void AdjustDisplayWndGeometry();
    // The display window's geometry for a frame of that size (integer
    // arithmetic; a frame smaller than its margins gives a size of 0 or less).
    static QRect FitDisplayWnd(const QSize& frame, const QMargins& margins, int ratioWidth, int ratioHeight);

    QColor GetBorderColor() const { return m_colorBorder; }
    void SetBorderColor(const QColor& color);
    QColor GetFocusInSelectedBorderColor() const { return m_colorFocusInSelectedBorder; }
    void SetFocusInSelectedBorderColor(const QColor& color);
    QColor GetFocusOutSelectedBorderColor() const { return m_colorFocusOutSelectedBorder; }
    void SetFocusOutSelectedBorderColor(const QColor& color);
    QColor GetBackgroundColor() const { return m_colorBackground; }
    void SetBackgroundColor(const QColor& color);

signals:
    void SignalMousePress();
    void SignalMouseButtonDblClick();
    void SignalShowMaxMin();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins m_margins{1, 1, 1, 1};
    int m_nRatioWidth = -1;
    int m_nRatioHeight = -1;
    bool m_bSelected = false;
    QColor m_colorBorder;
    QColor m_colorFocusInSelectedBorder;
    QColor m_colorFocusOutSelectedBorder;
    QColor m_colorBackground;
    QPointer<QWidget> m_pDisplayWnd;
};

} // namespace CorvelPlayWindow
