#include <CorvelGUIToolkit/CheckComboBox.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace CorvelGUIToolkit {

namespace {

// Marks the root item.
constexpr int kRootRole = Qt::UserRole + 1001;

bool IsChecked(const QStandardItem* item)
{
    return item && item->checkState() == Qt::Checked;
}

} // namespace

CCheckComboBox::CCheckComboBox(QWidget* parent) : QComboBox(parent), m_pModel(new QStandardItemModel(this))
{
    // A list that drops below the box: the pop-up kind of list that opens
    // over it measures every text for its width and every row for its
    // height at each opening.
    setStyleSheet(QStringLiteral("combobox-popup: 0;"));
    setModel(m_pModel);
    // The style's item delegate draws the check boxes the menu delegate would not.
    view()->setItemDelegate(new QStyledItemDelegate(view()));
    // The list may have been made for the other kind (under a skin's style
    // sheet it is), which scrolls without a bar.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A site may hold tens of thousands of lists. Every row has one height:
    // the list lays out from one row's size, not by measuring each text.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // Installed after the pop-up's own filter, so it sees the clicks first.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

CCheckComboBox::~CCheckComboBox() = default;

void CCheckComboBox::Clear()
{
    m_pendingFill = nullptr;
    m_pModel->clear();
    Changed();
}

void CCheckComboBox::AddRootItem(const QString& text)
{
    QStandardItem* item = NewItem(text, true);
    item->setData(true, kRootRole);
    m_pModel->insertRow(0, item);
    Changed();
}

void CCheckComboBox::AddItem(const QString& text, const QVariant& data)
{
    RunPendingFill();
    const QStandardItem* root = Root();
    QStandardItem* item = NewItem(text, !root || IsChecked(root));
    item->setData(data, Qt::UserRole);
    if (m_bFilling) {
        m_batch.append(item);
        return;
    }
    m_pModel->appendRow(item);
    Changed();
}

void CCheckComboBox::SetCurrentIndex(int index)
{
    setCurrentIndex(index);
}

void CCheckComboBox::SetPendingFill(std::function<void()> fill)
{
    m_pendingFill = std::move(fill);
}

void CCheckComboBox::RunPendingFill() const
{
    if (!m_pendingFill)
        return;
    const std::function<void()> fill = std::move(m_pendingFill);
    m_pendingFill = nullptr; // its own AddItem calls must not run it again
    // Told once for the whole fill, not once per item.
    m_bFilling = true;
    fill();
    m_bFilling = false;
    m_pModel->invisibleRootItem()->appendRows(m_batch);
    m_batch.clear();
    const_cast<CCheckComboBox*>(this)->Changed();
}

void CCheckComboBox::showPopup()
{
    RunPendingFill();
    m_pressed = QPersistentModelIndex();
    QComboBox::showPopup();
}

bool CCheckComboBox::IsAllChecked() const
{
    if (Root() && !IsChecked(Root()))
        RunPendingFill(); // its items would come unticked
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem* item = m_pModel->item(row);
        if (!item->data(kRootRole).toBool() && !IsChecked(item))
            return false;
    }
    return true;
}

QVariantList CCheckComboBox::GetAllCheckedRoleValue(int role) const
{
    RunPendingFill();
    QVariantList values;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem* item = m_pModel->item(row);
        if (!item->data(kRootRole).toBool() && IsChecked(item))
            values << item->data(role);
    }
    return values;
}

void CCheckComboBox::SetItemChecked(int row, bool checked)
{
    if (IsItemChecked(row) != checked)
        ToggleRow(row);
}

bool CCheckComboBox::IsItemChecked(int row) const
{
    RunPendingFill();
    return IsChecked(m_pModel->item(row));
}

QString CCheckComboBox::GetCheckedText() const
{
    const QStandardItem* root = Root();
    if (root && IsChecked(root))
        return root->text();
    RunPendingFill();
    QStringList texts;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem* item = m_pModel->item(row);
        if (!item->data(kRootRole).toBool() && IsChecked(item))
            texts << item->text();
    }
    return texts.join(QStringLiteral(","));
}

bool CCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    if (watched == list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressed = list->indexAt(static_cast<QMouseEvent*>(event)->pos());
            break;
        case QEvent::MouseButtonRelease: {
            // Only a click made on the list ticks: the release of the click
            // that opened the pop-up under the pointer was pressed elsewhere.
            const QModelIndex index = list->indexAt(static_cast<QMouseEvent*>(event)->pos());
            if (index.isValid() && index == m_pressed)
                ToggleRow(index.row());
            m_pressed = QPersistentModelIndex();
            return true; // the pop-up stays open
        }
        default: break;
        }
    }
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
            if (list->currentIndex().isValid())
                ToggleRow(list->currentIndex().row());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CCheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(GetCheckedText(), Qt::ElideRight, field.width() - 2);
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QStandardItem* CCheckComboBox::Root() const
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->item(row)->data(kRootRole).toBool())
            return m_pModel->item(row);
    }
    return nullptr;
}

QStandardItem* CCheckComboBox::NewItem(const QString& text, bool checked) const
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void CCheckComboBox::ToggleRow(int row)
{
    QStandardItem* item = m_pModel->item(row);
    if (!item)
        return;
    const Qt::CheckState state = IsChecked(item) ? Qt::Unchecked : Qt::Checked;
    if (item->data(kRootRole).toBool()) {
        for (int other = 0; other < m_pModel->rowCount(); ++other)
            m_pModel->item(other)->setCheckState(state);
    } else {
        item->setCheckState(state);
        if (QStandardItem* root = Root())
            root->setCheckState(IsAllChecked() ? Qt::Checked : Qt::Unchecked);
    }
    Changed();
}

void CCheckComboBox::Changed()
{
    setToolTip(GetCheckedText());
    update();
    emit SignalCheckedChanged();
}

} // namespace CorvelGUIToolkit
