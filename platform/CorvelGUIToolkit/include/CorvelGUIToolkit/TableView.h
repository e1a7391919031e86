#pragma once

#include <CorvelGUIToolkit/AbstractItemView.h>

namespace CorvelGUIToolkit {

// A flat table on the tree view: no root decoration, rows of one height,
// whole-row selection, a header that can carry a check box.
class CORVELGUI_API CTableView : public CAbstractItemView {
    Q_OBJECT

public:
    explicit CTableView(QWidget* parent = nullptr);
    ~CTableView() override;

    // Space left of a cell's picture, in pixels.
    void SetPixmapLeftMargin(int margin);
    int GetPixmapLeftMargin() const { return m_nPixmapLeftMargin; }

private:
    int m_nPixmapLeftMargin = 0;
};

} // namespace CorvelGUIToolkit
