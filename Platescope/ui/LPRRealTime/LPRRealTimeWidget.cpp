/*
 * Keeps a plate list in a one-column table. Each new record becomes a tile inserted at row 0,
 * above the empty tiles that MakePlaceholders adds once, either on first show or on first use.
 * m_vecPlateWidgets holds only the record tiles, oldest first, and drives both the trimming and
 * the newest mark. The tiles' clicked and selected signals reach OnPlateClicked and
 * OnPlateSelected queued, through guarded pointers. UpdateVisibleRows hides the rows past the
 * widget's height after every change in rows or size.
 */
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"

#include "ui_LPRRealTimeUI.h"

#include "Platescope/ui/LPRRealTime/LPRTableWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLPRPic.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"

#include <QMouseEvent>

namespace Platescope {

CLPRRealTimeWidget::CLPRRealTimeWidget(QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::LPRRealTime>())
{
    // Registering the type by name lets SignalPlateSelected, which carries a tessel::ID, be
    // delivered through queued connections.
    qRegisterMetaType<tessel::ID>("tessel::ID");
    m_pUi->setupUi(this);
    // The list is exactly one tile wide, so the single column fills it.
    setFixedWidth(CSingleLicensePlateWidget::kWidth);
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    table->SetItemWidth(CSingleLicensePlateWidget::kWidth);
    table->SetItemHeight(CSingleLicensePlateWidget::kHeight);

    // These are signal-to-signal relays, so the table's mouse events reach listeners before the
    // table handles them itself.
    connect(table, &CLPRTableWidget::SignalMousePressEvent, this, &CLPRRealTimeWidget::SignalMousePressEvent);
    connect(table, &CLPRTableWidget::SignalMouseDoubleClickEvent, this,
            &CLPRRealTimeWidget::SignalMouseDoubleClickEvent);
    connect(table, &CLPRTableWidget::SignalMouseMoveEvent, this, &CLPRRealTimeWidget::SignalMouseMoveEvent);
    connect(table, &CLPRTableWidget::SignalMouseReleaseEvent, this, &CLPRRealTimeWidget::SignalMouseReleaseEvent);
}

CLPRRealTimeWidget::~CLPRRealTimeWidget() = default;

void CLPRRealTimeWidget::MakePlaceholders()
{
    // The flag is set before the loop, so later calls never add a second set.
    if (m_bPlaceholdersMade)
        return;
    m_bPlaceholdersMade = true;
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    // Each placeholder goes in at row 0 with empty data, and so do later records. The placeholders
    // therefore stay below every record and are never listed in m_vecPlateWidgets.
    for (int i = 0; i < kPlaceholders; ++i)
        table->InsertCellWidget(new CSingleLicensePlateWidget(LPRRealTimeData(), this), 0);
}

CLPRTableWidget* CLPRRealTimeWidget::GetTableWidget()
{
    MakePlaceholders();
    return m_pUi->m_pTableWidgetPlate;
}

void CLPRRealTimeWidget::AddLPRData(const LPRRealTimeData& record)
{
    MakePlaceholders();
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    auto* tile = new CSingleLicensePlateWidget(record, this);
    table->InsertCellWidget(tile, 0);
    // The previous newest is the second-to-last vector entry; with a single record there is none
    // to unmark.
    tile->SetLatest(true);
    m_vecPlateWidgets.append(tile);
    if (m_vecPlateWidgets.size() >= 2)
        m_vecPlateWidgets.at(m_vecPlateWidgets.size() - 2)->SetLatest(false);

    // Queued, so a tile's press or double click ends before the list acts;
    // a tile gone by then is skipped.
    const QPointer<CSingleLicensePlateWidget> guarded(tile);
    connect(
        tile, &CSingleLicensePlateWidget::SignalPlateClicked, this, [this, guarded] { OnPlateClicked(guarded); },
        Qt::QueuedConnection);
    connect(
        tile, &CSingleLicensePlateWidget::SignalPlateSelected, this, [this, guarded] { OnPlateSelected(guarded); },
        Qt::QueuedConnection);
    connect(tile, &CSingleLicensePlateWidget::SignalPlateSet, this, &CLPRRealTimeWidget::SignalPlateSet);

    // The row count is records plus 21 placeholders, so at most 29 records stay. For example, a
    // 30th record makes 51 rows: the oldest tile is deleted, and row 51 - 21 - 1 = 29, the lowest
    // record row, is removed.
    while (table->rowCount() > kMaxRows) {
        const int rows = table->rowCount();
        delete m_vecPlateWidgets.takeFirst();
        // The bottom record row, just above the placeholders.
        table->RemoveCellRow(rows - kPlaceholders - 1);
    }
    // Row 0 was inserted and rows shifted, so the hidden state of each row must be set again.
    UpdateVisibleRows();
}

CSingleLicensePlateWidget* CLPRRealTimeWidget::GetPlateWidgetByID(const std::string& id)
{
    if (id.empty()) // it may find a placeholder
        MakePlaceholders();
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    // The scan runs from the top, so the newest matching record wins.
    for (int row = 0; row < table->rowCount(); ++row) {
        auto* tile = qobject_cast<CSingleLicensePlateWidget*>(table->cellWidget(row, 0));
        // The first cell that is not a plate tile ends the search with null; it is not skipped.
        if (!tile)
            return nullptr;
        LPRRealTimeData data;
        tile->GetLPRData(data);
        if (data.lprData.recordID == id)
            return tile;
    }
    return nullptr;
}

void CLPRRealTimeWidget::ClearLPRData()
{
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    // The table lets go of the tile of each removed row.
    while (table->rowCount() > kPlaceholders)
        table->RemoveCellRow(0);
    m_vecPlateWidgets.clear();
    UpdateVisibleRows();
}

// Rows are read top-down, so the output is newest first. Placeholders fail HasLPRData and are
// skipped, and `out` is appended to, not cleared.
void CLPRRealTimeWidget::GetAllLPRData(std::vector<LPRRealTimeData>& out) const
{
    std::vector<QWidget*> widgets;
    m_pUi->m_pTableWidgetPlate->GetCellWidgets(widgets);
    for (QWidget* widget : widgets) {
        auto* tile = qobject_cast<CSingleLicensePlateWidget*>(widget);
        if (!tile || !tile->HasLPRData())
            continue;
        LPRRealTimeData data;
        tile->GetLPRData(data);
        out.push_back(std::move(data));
    }
}

void CLPRRealTimeWidget::GetPlateWidgets(QVector<CSingleLicensePlateWidget*>& out) const
{
    // Replaces the caller's vector with a copy of the oldest-first list.
    out = m_vecPlateWidgets;
}

void CLPRRealTimeWidget::OnPlateClicked(CSingleLicensePlateWidget* tile)
{
    // The guarded pointer is null here when the tile was destroyed before the queued call ran.
    if (!tile)
        return;
    LPRRealTimeData data;
    tile->GetLPRData(data);
    // One dialog, parented to the list, is created on the first click and reused for later
    // records.
    if (!m_pDetailDialog)
        m_pDetailDialog = new CSingleLPRPic(this);
    // SetLPRInfo leaves its third parameter unnamed and unused.
    m_pDetailDialog->SetLPRInfo(data.lprData, data.pictureURL, static_cast<unsigned int>(-1));
    m_pDetailDialog->show();
}

void CLPRRealTimeWidget::OnPlateSelected(CSingleLicensePlateWidget* tile)
{
    // Placeholders and tiles already trimmed away are not in the vector, so selecting them does
    // nothing.
    if (!tile || !m_vecPlateWidgets.contains(tile))
        return;
    CSingleLicensePlateWidget* before = m_pSelectedWidget.data();
    // Selection is cleared on every tile only when a different tile that is still listed was
    // selected. A first selection needs no clearing.
    if (before && before != tile && m_vecPlateWidgets.contains(before)) {
        for (CSingleLicensePlateWidget* each : qAsConst(m_vecPlateWidgets))
            each->SetSelected(false);
    }
    m_pSelectedWidget = tile;
    // Selecting the tile again sends its own signal back here once more,
    // which ends at this test.
    if (tile != before) {
        tile->SetSelected(true);
        Q_EMIT SignalPlateSelected(tile->GetCameraID());
    }
}

// A new height changes how many rows fit.
void CLPRRealTimeWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateVisibleRows();
}

void CLPRRealTimeWidget::showEvent(QShowEvent* event)
{
    // The placeholders are made here on the first show if no earlier call made them.
    if (!m_bPlaceholdersMade) {
        MakePlaceholders();
        // The size came before the show, while the list had no rows.
        UpdateVisibleRows();
    }
    QWidget::showEvent(event);
}

void CLPRRealTimeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The detail dialog is not modal, so it is hidden along with the list.
    if (m_pDetailDialog)
        m_pDetailDialog->hide();
}

void CLPRRealTimeWidget::UpdateVisibleRows()
{
    CLPRTableWidget* table = m_pUi->m_pTableWidgetPlate;
    // One row beyond the full rows is kept visible for a partly fitting row. For example, a height
    // of 2.5 tile heights gives 2 + 1 = 3 shown rows.
    const int shown = height() / CSingleLicensePlateWidget::kHeight + 1;
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHidden(row, row >= shown);
}

} // namespace Platescope
