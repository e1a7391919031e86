/*
 * Templates that fill and refresh a paging bar on any form whose widgets carry the same names
 * (pPageCmbBox, pPageEdit, pSumLabel and so on). They render a CPagingState: the rows-per-page
 * choices, the current page with button states, and the totals with the page range.
 */
#pragma once

#include "ui/ParkingLot/Public/MutiPageWidget/PagingState.h"

#include <CorvelGUIToolkit/IntValidator.h>

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <map>

namespace ParkingLot {

// Shared by the paging widgets' forms, which name their paging bar's widgets
// alike.
namespace PagingBar {

template <class Form>
void FillItemsPerPage(Form& ui, const std::map<int, QString>& list)
{
    ui.pPageCmbBox->clear();
    ui.pPageCmbBox->setEditable(false);
    // std::map lists the choices in ascending value order. Each value is stored as the item's data
    // beside its text.
    for (const auto& [value, text] : list)
        ui.pPageCmbBox->addItem(text, value);
}

// A fresh validator for pages 1..max(pages, 1), owned by the edit.
template <class Form>
void SetPageRange(Form& ui, int pages)
{
    // The old validator is deleted only after the new one is set, so the edit never points at a
    // freed validator.
    const QValidator* old = ui.pPageEdit->validator();
    ui.pPageEdit->setValidator(new CorvelGUIToolkit::CIntValidator(1, std::max(pages, 1), ui.pPageEdit));
    delete old;
}

template <class Form>
void ShowCurrentPage(Form& ui, const CPagingState& state)
{
    // On the first page, Home and Previous are disabled.
    ui.pHomePageBtn->setEnabled(state.CanGoBack());
    ui.pPreviousBtn->setEnabled(state.CanGoBack());
    ui.pNextBtn->setEnabled(state.CanGoForward());
    ui.pLastPageBtn->setEnabled(state.CanGoForward());
    ui.pPageEdit->setText(QString::number(state.CurrentPage()));
}

template <class Form>
void ShowTotals(Form& ui, const CPagingState& state)
{
    ui.pSumLabel->SetStrText(QString::number(state.Total()));
    ui.pPageLabel->setText(state.PageLabel());
    // Zero pages still allow page 1, since the range is 1 to max(pages, 1).
    SetPageRange(ui, state.PageCount());
}

} // namespace PagingBar
} // namespace ParkingLot
