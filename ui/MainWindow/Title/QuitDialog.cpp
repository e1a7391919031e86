/*
 * Builds the exit confirmation on the toolkit's dialog with a bottom bar: a titled, closable frame
 * whose set-up area holds one centred label in a grid with 11-pixel margins.
 */
#include "ui/MainWindow/Title/QuitDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace ParkingLot {

CQuitDialog::CQuitDialog(QWidget* parent)
    : CorvelGUIToolkit::CBaseDialogWithBottom(parent)
{
    SetTitle(tr("Exit"));
    SetCloseBtnVisible(true);

    // The form "CQuitClass" on the set-up area.
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("CQuitClass"));
    form->resize(266, 55);
    form->setWindowTitle(QStringLiteral("CQuit"));
    auto* gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    m_pLabel = new QLabel(form);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setAlignment(Qt::AlignCenter);
    // Translated under the context "CQuitClass" rather than through tr(), so the lookup uses that
    // form's entries in the translation files.
    m_pLabel->setText(QCoreApplication::translate("CQuitClass", "Exit the parking lot client?"));
    gridLayout->addWidget(m_pLabel, 0, 0, 1, 1);
}

CQuitDialog::~CQuitDialog() = default;

} // namespace ParkingLot
