#pragma once

#include <QTableWidget>

#include <vector>

class QMouseEvent;

namespace Platescope {

// The one-column table of a real-time plate list: no headers, no selection,
// every row and the column at the item size, widgets in the cells. Its mouse
// signals come before its own handling of the event.
class CLPRTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit CLPRTableWidget(QWidget* parent = nullptr);
    ~CLPRTableWidget() override;

    // Applied to every row (height) or the column (width) when it changes.
    void SetItemHeight(int height);
    void SetItemWidth(int width);
    int GetItemHeight() const { return m_nItemHeight; }
    int GetItemWidth() const { return m_nItemWidth; }

    // Inserts a row at `row` holding `widget`, made the current cell;
    // nothing for a null widget.
    void InsertCellWidget(QWidget* widget, int row);
    // Appends the cell widgets from the top row down.
    void GetCellWidgets(std::vector<QWidget*>& out) const;
    // Nothing for a row out of range.
    void RemoveCellRow(int row);

Q_SIGNALS:
    void SignalMousePressEvent(QMouseEvent* event);
    void SignalMouseDoubleClickEvent(QMouseEvent* event);
    void SignalMouseMoveEvent(QMouseEvent* event);
    void SignalMouseReleaseEvent(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_nItemHeight = 0;
    int m_nItemWidth = 0;
};

} // namespace Platescope
