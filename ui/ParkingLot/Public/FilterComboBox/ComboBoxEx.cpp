/*
 * Builds a check-box drop-down: a table view in a popup container over a proxy that filters rows
 * by their FilterTagRole tag. OnFilterByMainType narrows the listed rows and the user ticks rows.
 * When the popup hides, the event filter writes the summary into the edit text: "All" when the
 * header box is checked, else the checked texts joined by ";". The getters and setters see only
 * rows the proxy lets through.
 */
#include "ui/ParkingLot/Public/FilterComboBox/ComboBoxEx.h"

#include "ui/ParkingLot/Public/FilterComboBox/ComboBoxModel.h"
#include "ui/ParkingLot/Public/ItemDataRole.h"

#include <CorvelGUIToolkit/FilterViewContainer.h>
#include <CorvelGUIToolkit/TableView.h>

#include <QEvent>
#include <QHeaderView>
#include <QRegExp>
#include <QSortFilterProxyModel>

namespace ParkingLot {

QString MainTypePattern(const QString& mainTypes)
{
    // Example: "Car;;Truck+" gives "Car|Truck\+"; empty parts are dropped.
    QStringList parts = mainTypes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A type name is matched as written, also when it holds "(", "+" or ".".
    for (QString& part : parts)
        part = QRegExp::escape(part);
    return parts.join(QLatin1Char('|'));
}

CComboBoxEx::CComboBoxEx(QWidget* parent) : CLocationComboBox(parent, false)
{
    m_pView = new CorvelGUIToolkit::CTableView(this);
    m_pView->header()->setVisible(true);
    m_pView->header()->setStretchLastSection(true);
    m_pContainer = new CorvelGUIToolkit::CFilterViewContainer(m_pView, false, this);
    // As a popup the container closes on a click outside, which sends the Hide the event filter
    // reacts to.
    m_pContainer->setWindowFlags(Qt::Popup);
    m_pModel = new CComboBoxModel(this);
    m_pFilter = new QSortFilterProxyModel(this);
    m_pFilter->setSourceModel(m_pModel);
    m_pFilter->setFilterKeyColumn(0);
    // The tags come from CComboBoxModel::SetItems; until a filter is set, the empty default
    // pattern lets every row through.
    m_pFilter->setFilterRole(FilterTagRole);
    m_pFilter->setFilterCaseSensitivity(Qt::CaseSensitive);
    m_pView->setModel(m_pFilter);

    setEditable(true);
    SetDropDownSize(-1, 150);
    SetViewContainer(m_pContainer);
    m_pContainer->installEventFilter(this);
}

CComboBoxEx::~CComboBoxEx() = default;

void CComboBoxEx::OnFilterByMainType(const QString& mainTypes)
{
    if (mainTypes.isEmpty()) {
        // Only a tag containing the literal "NULL" passes, so rows tagged by SetItems are hidden.
        m_pFilter->setFilterFixedString(QStringLiteral("NULL"));
    } else if (mainTypes == tr("All")) {
        // Any tag passes; untagged rows have no text to match.
        m_pFilter->setFilterRegExp(QRegExp(QStringLiteral(".+")));
    } else {
        // The pattern is unanchored, so "Car" also passes a tag "All|Carrier". A text of only ";"
        // gives an empty pattern, which passes every row.
        m_pFilter->setFilterRegExp(QRegExp(MainTypePattern(mainTypes)));
    }
}

QStringList CComboBoxEx::GetCheckedItems() const
{
    QStringList texts;
    const QString blank = tr("(Blank)");
    // Checked rows hidden by the current filter are left out.
    for (int row = 0; row < m_pFilter->rowCount(); ++row) {
        const QModelIndex index = m_pFilter->index(row, 0);
        // A "(Blank)" row comes back as an empty string.
        if (index.data(Qt::CheckStateRole).toBool())
            texts << index.data(Qt::DisplayRole).toString().replace(blank, QString());
    }
    return texts;
}

void CComboBoxEx::UpdateEditText()
{
    if (m_pModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked) {
        setEditText(tr("All"));
        return;
    }
    QStringList texts = GetCheckedItems();
    // An empty entry is shown as "(Blank)" again in the summary.
    for (QString& text : texts)
        if (text.isEmpty())
            text = tr("(Blank)");
    setEditText(texts.join(QLatin1Char(';')));
}

void CComboBoxEx::SetCheckedItems(const QStringList& texts)
{
    bool all = true;
    for (int row = 0; row < m_pFilter->rowCount(); ++row) {
        const QModelIndex index = m_pFilter->index(row, 0);
        // Matching is on the display text, so a blank row must be listed as "(Blank)", not as "".
        const bool listed = texts.contains(index.data(Qt::DisplayRole).toString());
        all = all && listed;
        m_pFilter->setData(index, listed ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // all also stays true when no rows are shown; an empty list then clears the edit text.
    if (all) {
        m_pModel->setHeaderData(0, Qt::Horizontal, static_cast<int>(Qt::Checked), Qt::CheckStateRole);
        setEditText(texts.isEmpty() ? QString() : tr("All"));
    } else {
        setEditText(texts.join(QLatin1Char(';')));
    }
}

void CComboBoxEx::Reset()
{
    m_pFilter->setFilterFixedString(QStringLiteral("NULL"));
    setEditText(QString());
}

bool CComboBoxEx::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the Hide from reaching the container and the base class filter.
    if (watched == m_pContainer && event->type() == QEvent::Hide) {
        UpdateEditText();
        return true;
    }
    return CLocationComboBox::eventFilter(watched, event);
}

} // namespace ParkingLot
