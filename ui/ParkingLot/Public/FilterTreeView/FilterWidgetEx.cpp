/*
 * Drives the filter bar: a key-word edit, a main-type combo whose edited text narrows the sub-type
 * combo, and the Filter, Clear Filter and More buttons. Pressing Enter in the key-word edit or
 * clicking Filter goes through OnFilterBtnClicked. That slot emits the key-word signal or the
 * condition-list signal, depending on whether the key-word button is checked. The Clear button
 * first empties the edit and then tells the owner. SetModel only labels the two combos from the
 * model's header text.
 */
#include "ui/ParkingLot/Public/FilterTreeView/FilterWidgetEx.h"

#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include "ui_FilterWidgetUi.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QAbstractItemModel>

namespace ParkingLot {

CFilterWidgetEx::CFilterWidgetEx(QWidget* parent) : QFrame(parent), m_pUi(new Ui::FilterWidgetUi)
{
    // Registers the library's pictures before the form and the filter icon at 105 load them from
    // ":/" paths.
    InitPublicWidgetImages();
    m_pUi->setupUi(this);
    m_pUi->pKeywordEdt->setEnabled(false);
    m_pUi->pFilterBtn->SetText(tr("Filter"));
    m_pUi->pFilterBtn->SetPixmap(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Icon/Images/Public/Icon/IconFilter.png")));

    connect(m_pUi->pComboMainType, &QComboBox::editTextChanged, m_pUi->pComboSubType, &CComboBoxEx::OnFilterByMainType);
    connect(m_pUi->pKeywordEdt, &QLineEdit::returnPressed, this, &CFilterWidgetEx::OnFilterBtnClicked);
    connect(m_pUi->pFilterBtn, &QPushButton::clicked, this, &CFilterWidgetEx::OnFilterBtnClicked);
    // Connected before the next line, so the edit is already empty when receivers of
    // SignalClearFilter run, because Qt calls direct connections in the order they were made.
    connect(m_pUi->pFilterClearBtn, &QPushButton::clicked, this, &CFilterWidgetEx::OnClearFilter);
    connect(m_pUi->pFilterClearBtn, &QPushButton::clicked, this, &CFilterWidgetEx::SignalClearFilter);
    connect(m_pUi->pMoreBtn, &QPushButton::clicked, this, &CFilterWidgetEx::SignalMoreBtnClicked);
}

CFilterWidgetEx::~CFilterWidgetEx() = default;

void CFilterWidgetEx::SetModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    // Each label takes the header text of its configured column plus a colon, for example "Type"
    // becomes "Type:".
    m_pUi->pLblA->setText(model->headerData(m_nMainTypeColumn, Qt::Horizontal).toString() + QLatin1Char(':'));
    m_pUi->pLblB->setText(model->headerData(m_nSubTypeColumn, Qt::Horizontal).toString() + QLatin1Char(':'));
}

void CFilterWidgetEx::ResetConditions()
{
    m_pUi->pComboMainType->Reset();
    m_pUi->pComboSubType->Reset();
}

void CFilterWidgetEx::SetKeyWord(const QString& keyWord)
{
    m_pUi->pKeywordBtn->setChecked(true);
    m_pUi->pKeywordEdt->setText(keyWord);
}

void CFilterWidgetEx::SetCheckedMainTypes(const QStringList& types)
{
    m_pUi->pComboMainType->SetCheckedItems(types);
}

void CFilterWidgetEx::SetCheckedSubTypes(const QStringList& types)
{
    m_pUi->pComboSubType->SetCheckedItems(types);
}

void CFilterWidgetEx::OnFilterBtnClicked()
{
    // The key word is trimmed, so "  abc " is sent as "abc". The condition signal carries no data.
    if (m_pUi->pKeywordBtn->isChecked())
        emit SignalFilterWithKeyWord(m_pUi->pKeywordEdt->text().trimmed());
    else
        emit SignalFilterWithKeyWords();
}

void CFilterWidgetEx::OnClearFilter()
{
    m_pUi->pKeywordEdt->clear();
}

} // namespace ParkingLot
