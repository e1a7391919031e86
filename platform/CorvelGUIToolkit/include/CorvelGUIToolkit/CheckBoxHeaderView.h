#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QHeaderView>

namespace CorvelGUIToolkit {

// Header of the toolkit's views: a section whose HeaderCheckBoxRole is true
// shows a check box before its text. A click on the section checks or
// unchecks every row the view shows; checking rows one by one brings the box
// along (checked exactly when every shown row is).
class CORVELGUI_API CCheckBoxHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit CCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CCheckBoxHeaderView() override;

    void setModel(QAbstractItemModel* model) override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool HasCheckBox(int logicalIndex) const;
    QRect CheckBoxRect(const QRect& section) const;
    void SetRowsChecked(int section, Qt::CheckState state);
    void SyncHeader(int section);

    bool m_bSyncing = false;
};

} // namespace CorvelGUIToolkit
