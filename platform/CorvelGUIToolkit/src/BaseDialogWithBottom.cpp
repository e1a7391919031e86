/*
 * Adds a bottom row under the base dialog's content, holding a right-aligned OK button that
 * accepts and a Cancel button that rejects. Callers can reword or hide either button, or drop its
 * default handling to give it their own action. Describe extends the base record with the texts of
 * the buttons not hidden, so a modal script sees which answers were offered.
 */
#include <CorvelGUIToolkit/BaseDialogWithBottom.h>

#include <CorvelGUIToolkit/ModalScript.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace CorvelGUIToolkit {

CBaseDialogWithBottom::CBaseDialogWithBottom(QWidget* parent, Qt::WindowFlags flags)
    : CBaseDialog(parent, flags)
{
    m_pBottom = new QWidget(this);
    m_pBottom->setObjectName(QStringLiteral("m_pBottomWidget"));
    m_pConfirmBtn = new QPushButton(tr("OK"), m_pBottom);
    m_pConfirmBtn->setObjectName(QStringLiteral("m_pConfirmBtn"));
    // As the default button, OK is clicked by Enter and so accepts the dialog.
    m_pConfirmBtn->setDefault(true);
    m_pCancelBtn = new QPushButton(tr("Cancel"), m_pBottom);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));
    auto* bottomLayout = new QHBoxLayout(m_pBottom);
    bottomLayout->setContentsMargins(12, 6, 12, 12);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_pConfirmBtn);
    bottomLayout->addWidget(m_pCancelBtn);
    // Added after the content area, so the row sits at the very bottom of the main layout.
    MainLayout()->addWidget(m_pBottom);

    connect(m_pConfirmBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

CBaseDialogWithBottom::~CBaseDialogWithBottom() = default;

void CBaseDialogWithBottom::SetConfirmBtnText(const QString& text)
{
    m_pConfirmBtn->setText(text);
}

void CBaseDialogWithBottom::SetCancelBtnText(const QString& text)
{
    m_pCancelBtn->setText(text);
}

void CBaseDialogWithBottom::SetConfirmBtnVisible(bool visible)
{
    m_pConfirmBtn->setVisible(visible);
}

void CBaseDialogWithBottom::SetCancelBtnVisible(bool visible)
{
    m_pCancelBtn->setVisible(visible);
}

void CBaseDialogWithBottom::DropDefaultHandling(QAbstractButton* button)
{
    // Removes only this dialog's own handling of the click (accept or reject), leaving the
    // caller's connections in place; null is ignored.
    if (button)
        QObject::disconnect(button, &QAbstractButton::clicked, this, nullptr);
}

ModalRecord CBaseDialogWithBottom::Describe() const
{
    ModalRecord record = CBaseDialog::Describe();
    for (const QPushButton* button : {m_pConfirmBtn, m_pCancelBtn}) {
        // isHidden rather than isVisible, so a button counts before the dialog is shown unless it
        // was hidden explicitly.
        if (!button->isHidden())
            record.buttons.append(button->text());
    }
    return record;
}

} // namespace CorvelGUIToolkit
