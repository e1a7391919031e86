#pragma once

#include <CorvelGUIToolkit/AbstractItemView.h>

namespace CorvelGUIToolkit {

// A flat table on the tree view: no root decoration, rows of one height,
// whole-row selection, a header that can carry a check box. A cell's picture
// (CellPictureRole) is drawn at the picture margin over the cell's text.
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

private:
    int m_nPixmapLeftMargin = 0;
    int m_nMinimumRowHeight = 0;
};

} // namespace CorvelGUIToolkit
