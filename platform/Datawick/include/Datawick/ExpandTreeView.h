#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/AbstractItemView.h>
#include <CorvelGUIToolkit/ItemRoles.h>

#include <QPersistentModelIndex>

namespace Datawick {

// The library's resource tree view: keeps the site, area and group nodes
// open as the model loads and reloads its sites, so the resources are in
// sight; cameras and other rows are leaves.
class DATAWICK_API CExpandTreeView : public CorvelGUIToolkit::CAbstractItemView {
    Q_OBJECT

public:
    explicit CExpandTreeView(QWidget* parent = nullptr);
    ~CExpandTreeView() override;

    void setModel(QAbstractItemModel* model) override;
    // Whether loads open the nodes (on by default).
    void SetAutoExpand(bool autoExpand) { m_bAutoExpand = autoExpand; }
    // With true, the view offers no context menu of its own.
    void CloseDefaultContextMenu(bool close);

    // The part of the item at pos (viewport coordinates): ItemPixmapRole on
    // the picture a CTreeViewWithRightPixmapDelegate draws at its right,
    // else ItemTextRole.
    CorvelGUIToolkit::CItemDataRole PartAt(const QModelIndex& index, const QPoint& pos) const;

Q_SIGNALS:
    // A left click (press and release on one item), after QTreeView's clicked().
    void SignalClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ExpandLoaded();

    bool m_bAutoExpand = true;
    QPersistentModelIndex m_pressed;
};

} // namespace Datawick
