#pragma once

#include <CorvelGUIToolkit/AbstractItemView.h>
#include <CorvelGUIToolkit/ItemRoles.h>

#include <QPersistentModelIndex>

namespace CorvelGUIToolkit {

// A flat table on the tree view: no root decoration, rows of one height,
// whole-row selection, a header that can carry a check box. Cells draw their
// pictures (ItemRoles.h) and clicks report the part of the cell they hit.
class CORVELGUI_API CTableView : public CAbstractItemView {
    Q_OBJECT

public:
    explicit CTableView(QWidget* parent = nullptr);
    ~CTableView() override;

    // Space left of a cell's picture, in pixels.
    void SetPixmapLeftMargin(int margin);
    int GetPixmapLeftMargin() const { return m_nPixmapLeftMargin; }
    // Rows at least this high (pixels), so pictures of that height fit.
    void SetMinimumRowHeight(int height);
    int GetMinimumRowHeight() const { return m_nMinimumRowHeight; }

    // The part of the cell at `pos` (viewport coordinates) of `index`.
    CItemDataRole PartAt(const QModelIndex& index, const QPoint& pos) const;

Q_SIGNALS:
    // A left click (press and release on one cell), after QTreeView's clicked().
    void SignalClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nPixmapLeftMargin = 0;
    int m_nMinimumRowHeight = 0;
    QPersistentModelIndex m_pressed;
};

} // namespace CorvelGUIToolkit
