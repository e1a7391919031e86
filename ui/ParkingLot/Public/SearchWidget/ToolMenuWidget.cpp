/*
 * Builds the search pages' tool bar from the Designer form. Each icon button is dressed with its
 * text and its normal, disabled, hover and selected pictures, and every click is forwarded as one
 * of this widget's signals. The modes choose a page of the stacked widget and which buttons show.
 * SetClearButton and SetExceptionRecordButton dress the same Clear button with different labels
 * and pictures. The two search-condition buttons open and close the condition panel through
 * HideSearchCondition, whose argument also decides which of the two buttons is visible.
 */
#include "ui/ParkingLot/Public/SearchWidget/ToolMenuWidget.h"

#include "ui_ToolMenuWidget.h"

#include <Plinth/Assert.h>

#include <QStyle>

namespace ParkingLot {

namespace {

// Whole resource paths, so the skin check finds every picture named here.
struct Look {
    const char* normal;
    const char* disabled;
    const char* hover; // also the selected picture
};

// Sets all four pictures on every call, so dressing a button again (audio, popup, Clear) fully
// replaces its earlier look instead of mixing old and new pictures.
void Dress(CorvelGUIToolkit::CIConButton* button, const QString& text, const Look& look)
{
    button->SetText(text, true, true);
    button->SetNormalPixmap(QLatin1String(look.normal));
    button->SetDisabledPixmap(QLatin1String(look.disabled));
    button->SetHoverPixmap(QLatin1String(look.hover));
    button->SetSelectedPixmap(QLatin1String(look.hover));
}

} // namespace

// m_pUi is created here and deleted in the destructor; the widgets it points to belong to this
// widget through setupUi.
CToolMenuWidget::CToolMenuWidget(QWidget* parent) : QWidget(parent), m_pUi(new Ui::CToolMenuWidget)
{
    // Must come first: every line below reaches the form's widgets through m_pUi.
    m_pUi->setupUi(this);
    // Of the dressed buttons, only Export gets a border.
    m_pUi->m_pBtnExport->SetBorderVisible(true);
    Dress(m_pUi->m_pBtnExport, tr("Export"),
          {":/ParkingLot/Images/ParkingLot/export_nor.png",
           ":/ParkingLot/Images/ParkingLot/export_no.png",
           ":/ParkingLot/Images/ParkingLot/export_sel.png"});
    Dress(m_pUi->m_pBtnAdd, tr("Add"),
          {":/ParkingLot/Images/ParkingLot/Playback/add_nor.png",
           ":/ParkingLot/Images/ParkingLot/Add_Dis.png",
           ":/ParkingLot/Images/ParkingLot/add_sel.png"});
    Dress(m_pUi->m_pBtnDel, tr("Delete"),
          {":/ParkingLot/Images/ParkingLot/delete_nor.png",
           ":/ParkingLot/Images/ParkingLot/delete_no.png",
           ":/ParkingLot/Images/ParkingLot/delete_sel.png"});
    Dress(m_pUi->m_pBtnUpload, tr("Upload"),
          {":/ParkingLot/Images/ParkingLot/Upload_nor.png",
           ":/ParkingLot/Images/ParkingLot/Upload_dis.png",
           ":/ParkingLot/Images/ParkingLot/Upload_sel.png"});
    Dress(m_pUi->m_pBtnImport, tr("Import"),
          {":/ParkingLot/Images/ParkingLot/import_nor.png",
           ":/ParkingLot/Images/ParkingLot/import_dis.png",
           ":/ParkingLot/Images/ParkingLot/import_hover.png"});
    // Starting look: Clear labelled Clear, audio and popup in their off pictures, and the
    // condition panel open with the hide button showing.
    SetClearButton();
    SetAudioState(false);
    SetPopupState(false);
    ShowSearchCondition();
    // The toggles are pictures only: say where the search conditions are.
    m_pUi->m_pSearchConditionBtn->setToolTip(tr("Show Search Conditions"));
    m_pUi->m_pSearchConditionHideBtn->setToolTip(tr("Hide Search Conditions"));
    // The cast gives the initializer list one element type, QWidget*.
    for (QWidget* toggle : {static_cast<QWidget*>(m_pUi->m_pSearchConditionBtn),
                            static_cast<QWidget*>(m_pUi->m_pSearchConditionHideBtn)})
        toggle->setCursor(Qt::PointingHandCursor);

    // Each button's SignalClicked connects straight to a signal of this widget, so a click is
    // re-emitted with no slot in between.
    connect(m_pUi->m_pBtnExport, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CToolMenuWidget::SignalExportRecord);
    connect(m_pUi->m_pBtnClear, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CToolMenuWidget::SignalClear);
    connect(m_pUi->m_pBtnAudioOn, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CToolMenuWidget::SignalAudio);
    connect(m_pUi->m_pBtnPopup, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CToolMenuWidget::SignalPopup);
    connect(m_pUi->m_pBtnAdd, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CToolMenuWidget::SignalAdd);
    connect(m_pUi->m_pBtnDel, &CorvelGUIToolkit::CIConButton::SignalClicked, this, &CToolMenuWidget::SignalDelete);
    connect(m_pUi->m_pBtnUpload, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CToolMenuWidget::SignalUpload);
    connect(m_pUi->m_pBtnImport, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CToolMenuWidget::SignalImport);
    // Connected before the slot that opens the panel, so SignalToolMenuShown is emitted first,
    // because connections run in the order they were made.
    connect(m_pUi->m_pSearchConditionBtn, &QPushButton::clicked, this, &CToolMenuWidget::SignalToolMenuShown);
    connect(m_pUi->m_pSearchConditionBtn, &QPushButton::clicked, this, &CToolMenuWidget::OnShowSearchContition);
    connect(m_pUi->m_pSearchConditionHideBtn, &QPushButton::clicked, this,
            &CToolMenuWidget::OnHideSearchContition);
}

CToolMenuWidget::~CToolMenuWidget()
{
    // Only the Ui struct is deleted by hand; its widgets are children of this widget and go with
    // it.
    delete m_pUi;
}

void CToolMenuWidget::ShowExportOnly()
{
    m_pUi->m_pStackedWidget->setCurrentWidget(m_pUi->m_pageExport);
    m_pUi->m_pBtnExport->show();
    m_pUi->m_pBtnClear->hide();
    m_pUi->m_pBtnAudioOn->hide();
    m_pUi->m_pBtnPopup->hide();
}

void CToolMenuWidget::SetExportClearMode()
{
    // Clear is re-dressed first, so a bar that was in exception-record mode gets its Clear look
    // back. ShowExportOnly then hides it together with audio and popup, and SetClearVisible can
    // show it again.
    SetClearButton();
    ShowExportOnly();
}

void CToolMenuWidget::SetExceptionRecordMode()
{
    SetExceptionRecordButton();
    ShowExportOnly();
}

void CToolMenuWidget::SetAlarmMode()
{
    m_pUi->m_pStackedWidget->setCurrentWidget(m_pUi->m_pageExport);
    SetClearButton();
    // Both condition buttons get one fixed picture each, the same in the normal, hover and pressed
    // states.
    setStyleSheet(QStringLiteral(
        "QPushButton#m_pSearchConditionBtn, QPushButton#m_pSearchConditionBtn:hover,"
        " QPushButton#m_pSearchConditionBtn:pressed"
        " { border-image: url(:/ParkingLot/Images/ParkingLot/ic_filter_nor.png); }"
        " QPushButton#m_pSearchConditionHideBtn, QPushButton#m_pSearchConditionHideBtn:hover,"
        " QPushButton#m_pSearchConditionHideBtn:pressed"
        " { border-image: url(:/ParkingLot/Images/ParkingLot/ic_filter_dis.png); }"));
    // Unpolish followed by polish makes the style apply the new sheet to this widget at once.
    style()->unpolish(this);
    style()->polish(this);
    // Under a parent with a style sheet of its own, the buttons keep their
    // earlier look until they are polished again.
    for (QWidget* button : {static_cast<QWidget*>(m_pUi->m_pSearchConditionBtn),
                            static_cast<QWidget*>(m_pUi->m_pSearchConditionHideBtn)}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    // Alarm mode swaps the visible pair: audio and popup instead of Export and Clear.
    m_pUi->m_pBtnExport->hide();
    m_pUi->m_pBtnClear->hide();
    m_pUi->m_pBtnAudioOn->show();
    m_pUi->m_pBtnPopup->show();
}

void CToolMenuWidget::ShowImportPage()
{
    // Switches only the stacked page; which buttons are hidden or shown is left as before.
    m_pUi->m_pStackedWidget->setCurrentWidget(m_pUi->m_pageImport);
}

void CToolMenuWidget::SetClearButton()
{
    // Same normal and disabled pictures as Delete, with its own hover picture.
    Dress(m_pUi->m_pBtnClear, tr("Clear"),
          {":/ParkingLot/Images/ParkingLot/delete_nor.png",
           ":/ParkingLot/Images/ParkingLot/delete_no.png",
           ":/ParkingLot/Images/ParkingLot/delete_hov.png"});
}

void CToolMenuWidget::SetExceptionRecordButton()
{
    Dress(m_pUi->m_pBtnClear, tr("Exception Record"),
          {":/ParkingLot/Images/ParkingLot/Refresh_nor.png",
           ":/ParkingLot/Images/ParkingLot/Refresh_no.png",
           ":/ParkingLot/Images/ParkingLot/Refresh_hov.png"});
}

void CToolMenuWidget::SetAudioState(bool on)
{
    // Both the text and all four pictures follow `on`, so each call fully sets one of the two
    // looks.
    if (on)
        Dress(m_pUi->m_pBtnAudioOn, tr("Enable Audio"),
              {":/ParkingLot/Images/ParkingLot/Audio-on_nor.png",
               ":/ParkingLot/Images/ParkingLot/Audio-on_no.png",
               ":/ParkingLot/Images/ParkingLot/Audio-on_hov.png"});
    else
        Dress(m_pUi->m_pBtnAudioOn, tr("Disable Audio"),
              {":/ParkingLot/Images/ParkingLot/Audio-Mute_nor.png",
               ":/ParkingLot/Images/ParkingLot/Audio-Mute_no.png",
               ":/ParkingLot/Images/ParkingLot/Audio-Mute_hov.png"});
}

void CToolMenuWidget::SetPopupState(bool on)
{
    if (on)
        Dress(m_pUi->m_pBtnPopup, tr("Open AutoPreview"),
              {":/ParkingLot/Images/ParkingLot/ic_btn_popupon_nor.png",
               ":/ParkingLot/Images/ParkingLot/ic_btn_popupon_dis.png",
               ":/ParkingLot/Images/ParkingLot/ic_btn_popupon_pre.png"});
    else
        Dress(m_pUi->m_pBtnPopup, tr("Close AutoPreview"),
              {":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_nor.png",
               ":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_dis.png",
               ":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_pre.png"});
}

void CToolMenuWidget::SetAudioHidden(bool hide)
{
    m_pUi->m_pBtnAudioOn->setHidden(hide);
}

void CToolMenuWidget::SetPopupHidden(bool hide)
{
    m_pUi->m_pBtnPopup->setHidden(hide);
}

void CToolMenuWidget::SetExportEnabled(bool enabled)
{
    m_pUi->m_pBtnExport->setEnabled(enabled);
}

void CToolMenuWidget::SetExportVisible(bool visible)
{
    m_pUi->m_pBtnExport->setVisible(visible);
}

void CToolMenuWidget::SetClearVisible(bool visible)
{
    m_pUi->m_pBtnClear->setVisible(visible);
}

QPoint CToolMenuWidget::GetMenuPosition() const
{
    return m_pUi->m_pBtnExport->mapToGlobal(QPoint(0, 0));
}

int CToolMenuWidget::GetHeight() const
{
    return m_pUi->m_pBtnExport->height();
}

// The show button gets `hide` and the panel and hide button get its inverse. Hiding the panel
// leaves the button that reopens it, and showing it leaves the one that closes it.
void CToolMenuWidget::HideSearchCondition(bool hide)
{
    m_pUi->m_pSearchConditionBtn->setVisible(hide);
    m_pUi->m_pSearchConditionHideBtn->setVisible(!hide);
    m_pUi->m_pSearchConditionWidget->setVisible(!hide);
}

void CToolMenuWidget::ShowSearchCondition()
{
    // The same call the show button's slot makes.
    HideSearchCondition(false);
}

void CToolMenuWidget::OnShowSearchContition()
{
    HideSearchCondition(false);
}

void CToolMenuWidget::OnHideSearchContition()
{
    HideSearchCondition(true);
}

void CToolMenuWidget::AddBottomWidget(QWidget* pWidget)
{
    // A null widget fails the assert and returns before the layout is touched.
    if (!PLINTH_ASSERT(NULL != pWidget))
        return;
    m_pUi->m_pGridLayoutBottom->addWidget(pWidget);
}

} // namespace ParkingLot
