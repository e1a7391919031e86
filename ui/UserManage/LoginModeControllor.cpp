/*
 * Switches a log-in form between its user-name panel and its domain panel and restyles the two
 * mode tabs, the active one blue and the other grey. The chosen mode is kept for GetLoginMode.
 */
#include "ui/UserManage/LoginModeControllor.h"

#include "ui/UserManage/ADLoginWidget.h"
#include "ui/UserManage/BasicLoginWidget.h"

#include <CorvelGUIToolkit/Label.h>
#include <Plinth/Assert.h>

namespace ParkingLot {

namespace {
const char* const kCurrentTab =
    "background-color: rgb(255, 255, 255);color:rgb(50, 92, 229);font-size:13px;font-weight:600;";
const char* const kOtherTab = "background-color: rgb(255, 255, 255);color:#666666;font-size:13px;font-weight:600;";
} // namespace

CLoginModeControllor::CLoginModeControllor(const CUiLoginWidget& form, QObject* parent)
    : QObject(parent), m_form(form)
{
}

CLoginModeControllor::~CLoginModeControllor() = default;

void CLoginModeControllor::SetLoginMode(const int& mode)
{
    // Stored before the mode is checked, so an unknown mode is still returned by GetLoginMode even
    // though no panel changes.
    m_nLoginMode = mode;
    if (mode == 2) {
        // Both tab styles are set on each call, so switching back and forth never leaves two tabs
        // marked as current.
        m_form.pBasicBtn->setStyleSheet(QString::fromLatin1(kCurrentTab));
        m_form.pADBtn->setStyleSheet(QString::fromLatin1(kOtherTab));
        m_form.pADLoginWidget->hide();
        m_form.pBasicLoginWidget->show();
    } else if (mode == 0 || mode == 1) {
        m_form.pADBtn->setStyleSheet(QString::fromLatin1(kCurrentTab));
        m_form.pBasicBtn->setStyleSheet(QString::fromLatin1(kOtherTab));
        m_form.pBasicLoginWidget->hide();
        m_form.pADLoginWidget->show();
    } else {
        (void)PLINTH_ASSERT(0);
    }
}

} // namespace ParkingLot
