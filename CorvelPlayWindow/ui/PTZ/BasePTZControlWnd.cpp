/*
 * Builds the shared PTZ form from its generated UI class and sets the tooltips of the preset,
 * pattern and patrol buttons. It registers the command enum once per process, so the enum can
 * travel through queued signals. Subclasses supply the camera and command behaviour. This base
 * owns the form objects and the enabled state of the content frame.
 */
#include <CorvelPlayWindow/ui/PTZ/BasePTZControlWnd.h>

#include "ui_PTZAddPatrolPath.h"
#include "ui_PTZControlWnd.h"

namespace CorvelPlayWindow {

void RegisterPtzControlTypeMetaType()
{
    // A function-local static is initialised exactly once, even across threads. Every panel
    // constructor can call this, but the registration runs only on the first call.
    static const bool registered = [] {
        // The type is registered under two spellings, so a queued signal written with either the
        // fully qualified name or the short name can carry it.
        qRegisterMetaType<CBasePTZControlWnd::PtzControlType>("CorvelPlayWindow::CPTZControlWnd::PtzControlType");
        qRegisterMetaType<CBasePTZControlWnd::PtzControlType>("CPTZControlWnd::PtzControlType");
        return true;
    }();
    (void)registered;
}

// m_pPatrolUi is created here, but it is not set up until a patrol-point dialog needs it.
CBasePTZControlWnd::CBasePTZControlWnd(QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::CPTZControlClass>()),
      m_pPatrolUi(std::make_unique<Ui::CPTZAddPatrolPath>())
{
    RegisterPtzControlTypeMetaType();
    m_pUi->setupUi(this);
    m_pUi->m_pBtnPresetRun->setToolTip(tr("Call Preset"));
    m_pUi->m_pBtnPresetEdit->setToolTip(tr("Setting") + QLatin1Char(' ') + tr("Preset Position Information and Name"));
    m_pUi->m_pBtnPresetRemove->setToolTip(tr("Remove") + QLatin1Char(' ') +
                                          tr("Preset Position Information and Name"));
    m_pUi->m_pBtnPatternRun->setToolTip(tr("Call Pattern"));
    m_pUi->m_pBtnPatternStop->setToolTip(tr("Stop Pattern"));
    m_pUi->m_pBtnPatternStart->setToolTip(tr("Start Recording Pattern"));
    m_pUi->m_pBtnPatternEnd->setToolTip(tr("Stop Recording Pattern"));
    m_pUi->m_pBtnPatrolRun->setToolTip(tr("Call Patrol"));
    m_pUi->m_pBtnPatrolStop->setToolTip(tr("Stop Patrol"));
    m_pUi->m_pBtnPatrolEdit->setToolTip(tr("Modify patrol point"));
}

CBasePTZControlWnd::~CBasePTZControlWnd() = default;

void CBasePTZControlWnd::SetContentEnabled(bool enabled)
{
    m_pUi->m_pContentFrame->setEnabled(enabled);
    // Index 0 is reset only when disabling; enabling keeps whatever tab is current.
    if (!enabled)
        m_pUi->m_pTabWidget->setCurrentIndex(0);
}

bool CBasePTZControlWnd::IsContentEnabled() const
{
    // isEnabled also reads false when the panel itself or one of its parents is disabled, not only
    // the frame.
    return m_pUi->m_pContentFrame->isEnabled();
}

} // namespace CorvelPlayWindow
