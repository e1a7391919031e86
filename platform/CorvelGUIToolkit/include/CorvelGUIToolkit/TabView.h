#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace CorvelGUIToolkit {

class CTabScene;

// Shows a tab scene's buttons as a column of square icon cells and turns
// clicks and drags into the scene's steps.
class CORVELGUI_API CTabView : public QWidget {
    Q_OBJECT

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

    static constexpr int kButtonSize = 64;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<CTabScene> m_pScene;
    QPoint m_ptPress;
    int m_iPressed = -1;
};

} // namespace CorvelGUIToolkit
