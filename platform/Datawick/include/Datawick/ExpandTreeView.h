#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/AbstractItemView.h>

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

private:
    void ExpandLoaded();

    bool m_bAutoExpand = true;
};

} // namespace Datawick
