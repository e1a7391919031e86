/*
 * Shows either a name field or a list of preset numbers, chosen by choosePreset at construction,
 * and reports the entry through ClickedOKSig when the confirm button or an Enter key is used. Only
 * an empty name is rejected here, and only while the name field is visible; the receiver decides
 * whether to close the dialog.
 */
#include <CorvelPlayWindow/controller/PTZ/InputPresetInfoDlg.h>

#include "ui_InputPresetInfoDlg.h"

#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/ToolTip.h>

#include <QKeyEvent>
#include <QPushButton>

CInputPresetInfoDlg::CInputPresetInfoDlg(QWidget* parent, bool choosePreset)
    : CBaseDialogWithBottom(parent), m_ui(std::make_unique<Ui::CInputPresetInfoClass>())
{
    m_ui->setupUi(GetSetUpUiWidget());
    SetCloseBtnVisible(true);
    m_ui->m_pEditName->setValidator(
        new CorvelGUIToolkit::CRegExpValidator(CorvelGUIToolkit::CRegExpValidator::PresetNameKind, this));
    setFixedSize(324, 160);
    m_ui->m_pEditName->setFocus();
    ReConnect(GetConfirmBtn(), this, &CInputPresetInfoDlg::ClickedOKBtn);
    m_ui->labelName->setVisible(!choosePreset);
    m_ui->m_pEditName->setVisible(!choosePreset);
    m_ui->m_pPresetlabel->setVisible(choosePreset);
    m_ui->m_pPresetComboBox->setVisible(choosePreset);
    // Items read Preset 01 to Preset 256; each item's data is the zero-based number 0..255 that
    // the signal carries.
    for (int i = 0; i < 256; ++i)
        m_ui->m_pPresetComboBox->addItem(tr("Preset") + QLatin1Char(' ') + QString::asprintf("%02d", i + 1), i);
}

CInputPresetInfoDlg::~CInputPresetInfoDlg() = default;

void CInputPresetInfoDlg::SetName(const QString& name)
{
    m_ui->m_pEditName->setText(name);
}

QString CInputPresetInfoDlg::GetName() const
{
    return m_ui->m_pEditName->text();
}

void CInputPresetInfoDlg::ClickedOKBtn()
{
    const QString name = m_ui->m_pEditName->text().trimmed();
    // The field's screen position travels with the signal so the receiver can place its own tool
    // tip there.
    const QPoint position = m_ui->m_pEditName->mapToGlobal(QPoint(0, 0));
    // In preset mode the hidden field is not checked, so a possibly empty name is sent along with
    // the chosen number.
    if (!m_ui->m_pEditName->isHidden() && name.isEmpty()) {
        CorvelGUIToolkit::CToolTip::ShowText(position, tr("Name cannot be empty."), m_ui->m_pEditName);
        return;
    }
    emit ClickedOKSig(name, m_ui->m_pPresetComboBox->currentData().toInt(), position);
}

void CInputPresetInfoDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter keys go through the same check as the button instead of the base dialog's handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        ClickedOKBtn();
        return;
    default:
        CBaseDialogWithBottom::keyPressEvent(event);
    }
}
