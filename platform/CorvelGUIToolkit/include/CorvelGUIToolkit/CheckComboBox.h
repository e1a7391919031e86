#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QComboBox>
#include <QPersistentModelIndex>
#include <QVariantList>

#include <functional>

class QStandardItem;
class QStandardItemModel;

namespace CorvelGUIToolkit {

// A drop-down list of check boxes, led by an optional root item that ticks
// or unticks all others. Its pop-up stays open while the operator ticks;
// the closed box shows the ticked items' texts (the root's text when all are
// ticked). New items come ticked while the root is ticked (or without one).
class CORVELGUI_API CCheckComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CCheckComboBox(QWidget* parent = nullptr);
    ~CCheckComboBox() override;

    // Empties the list, root included.
    void Clear();
    // The root item, made the first of the list and ticked.
    void AddRootItem(const QString& text);
    // An item with its data under Qt::UserRole.
    void AddItem(const QString& text, const QVariant& data);
    void SetCurrentIndex(int index);
    // Items added by `fill` (AddItem) once they are first needed: the pop-up
    // opens, an item is ticked or read, or another item is added. Until then
    // the box reads as if they had come ticked or not as AddItem would tick
    // them. Clear drops a fill not yet done.
    void SetPendingFill(std::function<void()> fill);

    void showPopup() override;

    // Whether every item but the root is ticked (true when there is none).
    bool IsAllChecked() const;
    // The data under `role` of the ticked items but the root, in list order.
    QVariantList GetAllCheckedRoleValue(int role = Qt::UserRole) const;

    // Ticks or unticks the item of that row as the operator does (the root
    // takes all others with it; the root follows the others).
    void SetItemChecked(int row, bool checked);
    bool IsItemChecked(int row) const;
    // What the closed box shows.
    QString GetCheckedText() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalCheckedChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItem* Root() const;
    QStandardItem* NewItem(const QString& text, bool checked) const;
    void ToggleRow(int row);
    void Changed();
    void RunPendingFill() const;

    QStandardItemModel* m_pModel;
    mutable std::function<void()> m_pendingFill;
    mutable bool m_bFilling = false;
    mutable QList<QStandardItem*> m_batch;
    // The item a press on the open list was made on.
    QPersistentModelIndex m_pressed;
};

} // namespace CorvelGUIToolkit
