#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace CorvelGUIToolkit {

class CTabScene;

// Shows a tab scene's buttons as a column of cells, each an icon above its
// name, and turns clicks and drags into the scene's steps. A name wraps onto
// two lines at most; what still does not fit is elided and the whole name
// becomes the cell's tool tip. Colours come from the palette (the skin sets
// it): window and window text for cells, highlight and highlighted text for
// the current one, with a mark in the accent colour.
class CORVELGUI_API CTabView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor accentColor READ GetAccentColor WRITE SetAccentColor)
    Q_PROPERTY(QColor hoverColor READ GetHoverColor WRITE SetHoverColor)

public:
    explicit CTabView(CTabScene* scene, QWidget* parent = nullptr);
    ~CTabView() override;

    CTabScene* GetScene() const { return m_pScene; }
    // Whether tabs from other bars may be dropped here.
    void SetAcceptTabDrops(bool accept);
    // The tab index of the button at pos (view coordinates); -1 for none.
    int TabAt(const QPoint& pos) const;
    // The button place a drop at pos takes.
    int DropPlaceAt(const QPoint& pos) const;
    QRect ButtonRect(int tabIndex) const;
    // The name of a tab as its cell draws it, one entry per line.
    QStringList NameLines(int tabIndex) const;
    // Whether the cell shows less than the whole name.
    bool IsNameElided(int tabIndex) const;

    QColor GetAccentColor() const { return m_accent; }
    void SetAccentColor(const QColor& color);
    QColor GetHoverColor() const { return m_hover; }
    void SetHoverColor(const QColor& color);

    // A cell's width in a column and its length along the bar.
    static constexpr int kButtonSize = 64;
    static constexpr int kButtonLength = 72;

protected:
    bool event(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<CTabScene> m_pScene;
    QRect NameRect(const QRect& cell) const;

    QPoint m_ptPress;
    int m_iPressed = -1;
    int m_iHovered = -1;
    QColor m_accent = QColor(0xeb, 0x12, 0x1a);
    QColor m_hover;
};

} // namespace CorvelGUIToolkit
