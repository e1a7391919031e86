/*
 * Builds the About dialog from its designer form: the client version from a translatable text, the
 * server version from the SPM manager, and the home page as an underlined link. The dialog filters
 * the link label's events itself. A mouse release on that label opens the home page through
 * QDesktopServices and stops there; every other event goes on to the base dialog. A double click
 * on the logo flips a flag and reapplies the SDK's file logging to a folder under the program's
 * target path.
 */
#include "ui/ParkingLot/About/AboutDialog.h"

#include "logical/SPM/SPMManager.h"
#include "ui_AboutDialogClass.h"

#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>

namespace ParkingLot {

const char* const CAboutDialog::kHomePage = "https://lotwarden.example/";

CAboutDialog::CAboutDialog(QWidget* parent)
    : CorvelGUIToolkit::CBaseDialog(parent), m_pUi(new Ui::AboutDialogClass)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    // Filled before the rights text below, which reads this label's text back into its sentence.
    m_pUi->m_pLabelVersion->setText(ClientVersionText());
    SetTitle(tr("About"));
    SetCloseBtnVisible(true);
    setFixedSize(610, 520);

    const QString home = QLatin1String(kHomePage);
    // The escaped address fills both %1 markers, so the link target and the shown text are always
    // the same string.
    m_pUi->m_pHomePageContent->setText(
        QStringLiteral("<a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">%1</span></a>")
            .arg(home.toHtmlEscaped()));
    m_pUi->m_pHomePageContent->setToolTip(home);
    // Routes this label's events through eventFilter, which turns a release on it into opening the
    // page.
    m_pUi->m_pHomePageContent->installEventFilter(this);
    // What the program is, under the heading: name and version with the link.
    m_pUi->m_pRightsLabel->setText(tr("%1 %2, the operator console of the car park")
                                       .arg(m_pUi->m_pNameLabel->text(), m_pUi->m_pLabelVersion->text()));

    // OK closes the dialog with an accepted result.
    connect(m_pUi->m_pOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pUi->m_pLogoLabel, &CorvelGUIToolkit::CLabel::SignalDoubleClicked, this,
            &CAboutDialog::OnDoubleClickedAboutLogo);
    // The SPM manager's version comes as a byte string and is converted to a QString for the
    // label.
    m_pUi->m_pVuziLabelVersion->setText(
        CorvelGUIToolkit::ConvertToUnicode(CSPMManager::Instance().GetVersion()));
}

CAboutDialog::~CAboutDialog() = default;

QString CAboutDialog::ClientVersionText()
{
    // The form's own text and context, so its translations still apply.
    return QCoreApplication::translate("AboutDialogClass", "v1.00.00.02.95124");
}

QString CAboutDialog::GetVersionText() const
{
    return m_pUi->m_pLabelVersion->text();
}

QString CAboutDialog::GetServerVersionText() const
{
    return m_pUi->m_pVuziLabelVersion->text();
}

QWidget* CAboutDialog::GetHomePageLabel() const
{
    return m_pUi->m_pHomePageContent;
}

QWidget* CAboutDialog::GetLogoLabel() const
{
    return m_pUi->m_pLogoLabel;
}

bool CAboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A release of any mouse button counts, and a press alone does nothing. Returning true keeps
    // the release from reaching the label.
    if (watched == m_pUi->m_pHomePageContent && event->type() == QEvent::MouseButtonRelease) {
        QDesktopServices::openUrl(QUrl(QLatin1String(kHomePage)));
        m_pUi->m_pHomePageContent->clearFocus();
        return true;
    }
    // The title bar's dragging is the base dialog's.
    return CorvelGUIToolkit::CBaseDialog::eventFilter(watched, event);
}

void CAboutDialog::OnDoubleClickedAboutLogo()
{
    // The flag starts false, so the first double click switches file logging on and the next one
    // off. The folder is rebuilt from the target path each time, and the SDK gets 3 while on and 0
    // while off.
    m_bSdkLogOn = !m_bSdkLogOn;
    const std::string folder =
        CorvelGUIToolkit::ConvertFromUnicode(CorvelGUIToolkit::GetTargetPath() + QStringLiteral("log/vexanetsdk/"));
    VNS_SetLogToFile(m_bSdkLogOn ? 3 : 0, folder.c_str(), VNS_TRUE);
}

} // namespace ParkingLot
