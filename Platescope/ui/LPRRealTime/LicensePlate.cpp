#include "Platescope/ui/LPRRealTime/LicensePlate.h"

// The console's plate strip has a form of the same class name: the plug-in's
// form code stays its own (hidden), so neither copy stands in for the other
// in a process that loads both. The rest of the plug-in keeps default
// visibility, so it shares the program's singletons (the log among them).
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QWidget>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/PushButton.h>
#pragma GCC visibility push(hidden)
#include "ui_LicensePlateUI.h"
#pragma GCC visibility pop

#include <QKeyEvent>

namespace Platescope {

CLicensePlate::CLicensePlate(QWidget* parent) : QFrame(parent), m_pUi(std::make_unique<Ui::CLicensePlateUI>())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CLicensePlate"));

    CorvelGUIToolkit::CFilterLineEdit* edit = m_pUi->m_pLineEditLicensePlate;
    edit->setPlaceholderText(tr(""));
    edit->SetDefaultRegExp(true);
    edit->SetButtonVisible(CorvelGUIToolkit::CFancyLineEdit::Right, false);
    m_pUi->m_pBtnModifyLicensePlate->hide();

    connect(m_pUi->m_pBtnModifyLicensePlate, &QPushButton::clicked, this, &CLicensePlate::OnSwitchModifyPlate);
    connect(m_pUi->m_pBtnConfirm, &QPushButton::clicked, this, &CLicensePlate::OnUpdatePlateLicense);
    connect(m_pUi->m_pBtnCancel, &QPushButton::clicked, this, &CLicensePlate::OnSwitchShowPlate);
    ResetLicensePlate();
}

CLicensePlate::~CLicensePlate() = default;

void CLicensePlate::SetLicensePlateData(const LicensePlateData& data, bool showPicture)
{
    m_data = data;
    QLabel* picture = m_pUi->m_pLabelLicensePlate;
    if (data.picture.isNull())
        picture->setPixmap(QPixmap());
    else
        picture->setPixmap(data.picture.scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_pUi->m_pLabelLicensePlateEx->setText(data.plateText);
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
    m_pUi->m_pStackedWidget->setEnabled(true);
    picture->setVisible(showPicture);
}

void CLicensePlate::ResetLicensePlate()
{
    m_data = LicensePlateData();
    m_pUi->m_pLabelLicensePlate->setPixmap(QPixmap());
    m_pUi->m_pLabelLicensePlateEx->setText(QString());
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
    m_pUi->m_pStackedWidget->setEnabled(false);
}

void CLicensePlate::OnSwitchModifyPlate()
{
    m_pUi->m_pLineEditLicensePlate->setText(m_pUi->m_pLabelLicensePlateEx->text());
    m_pUi->m_pStackedWidget->setCurrentIndex(1);
    m_pUi->m_pLineEditLicensePlate->setFocus();
}

void CLicensePlate::OnSwitchShowPlate()
{
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
}

// Plate corrections are not made from the plug-in.
void CLicensePlate::OnUpdatePlateLicense() {}

void CLicensePlate::OnCancelModifyPlate() {}

void CLicensePlate::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        OnUpdatePlateLicense();
    // Nothing reaching the label goes on to its parent.
    event->accept();
}

} // namespace Platescope
