#include "ui/ParkingLot/About/AboutDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace ParkingLot {

CAboutDialog::CAboutDialog(QWidget* parent) : CorvelGUIToolkit::CBaseDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialogClass"));
    SetTitle(QCoreApplication::translate("AboutDialogClass", "About"));
    auto* grid = new QGridLayout(GetSetUpUiWidget());
    m_pNameLabel = new QLabel(QCoreApplication::translate("AboutDialogClass", "Lotwarden"), GetSetUpUiWidget());
    m_pNameLabel->setObjectName(QStringLiteral("m_pNameLabel"));
    auto* versionCaption = new QLabel(QCoreApplication::translate("AboutDialogClass", "CS Version:"), GetSetUpUiWidget());
    m_pLabelVersion = new QLabel(QStringLiteral("v" LW_CLIENT_VERSION), GetSetUpUiWidget());
    m_pLabelVersion->setObjectName(QStringLiteral("m_pLabelVersion"));
    grid->addWidget(m_pNameLabel, 0, 0, 1, 2);
    grid->addWidget(versionCaption, 1, 0);
    grid->addWidget(m_pLabelVersion, 1, 1);
}

CAboutDialog::~CAboutDialog() = default;

QString CAboutDialog::GetVersionText() const
{
    return m_pLabelVersion->text();
}

} // namespace ParkingLot
