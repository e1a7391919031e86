/*
 * Builds the floating play bar from its designer form and turns button clicks and slider releases
 * into the bar's own signals. Start and pause share one place: clicking one shows the other, and
 * the slider is enabled only while pause is shown, so IsPauseBtnVisible tells whether the bar
 * shows playing. Export starts disabled until the owner enables it.
 */
#include "ui/CorvelPlayWindow/PlayControllBar.h"

#include "ui_PlayControllBar.h"

namespace ParkingLot {

CPlayControllBar::CPlayControllBar(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_pUi(std::make_unique<Ui::CPlayControllBar>())
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("CPlayControllBar"));
    m_pUi->m_pPauseBtn->hide();
    m_pUi->m_pExPortBtn->setEnabled(false);
    // Slots run in connection order, so listeners get SignalStartPlay before the buttons swap; the
    // same holds for pause below.
    connect(m_pUi->m_pStartBtn, &QPushButton::clicked, this, &CPlayControllBar::SignalStartPlay);
    connect(m_pUi->m_pStartBtn, &QPushButton::clicked, this, &CPlayControllBar::OnShowPauseBtn);
    connect(m_pUi->m_pPauseBtn, &QPushButton::clicked, this, &CPlayControllBar::SignalPausePlay);
    connect(m_pUi->m_pPauseBtn, &QPushButton::clicked, this, &CPlayControllBar::OnShowStartBtn);
    connect(m_pUi->m_pExPortBtn, &QPushButton::clicked, this, &CPlayControllBar::SignalExPort);
    // Only the toolkit slider's release signal is forwarded as SignalValueChanged; plain
    // valueChanged is not connected.
    connect(m_pUi->m_pPlayCtr, &CorvelGUIToolkit::CSlider::SignalValueChangedReleased, this,
            &CPlayControllBar::SignalValueChanged);
}

CPlayControllBar::~CPlayControllBar() = default;

void CPlayControllBar::SetSliderRange(int minimum, int maximum)
{
    m_pUi->m_pPlayCtr->setRange(minimum, maximum);
}

int CPlayControllBar::GetSliderMinimum() const
{
    return m_pUi->m_pPlayCtr->minimum();
}

int CPlayControllBar::GetSliderMaximum() const
{
    return m_pUi->m_pPlayCtr->maximum();
}

int CPlayControllBar::GetSliderPosition() const
{
    return m_pUi->m_pPlayCtr->value();
}

// The range and the export button are left as they are.
void CPlayControllBar::Reset()
{
    m_pUi->m_pPlayCtr->setValue(0);
    OnShowStartBtn();
}

void CPlayControllBar::EnableExportBtn(bool enable)
{
    m_pUi->m_pExPortBtn->setEnabled(enable);
}

bool CPlayControllBar::IsExportBtnEnabled() const
{
    return m_pUi->m_pExPortBtn->isEnabled();
}

void CPlayControllBar::EnableSlider(bool enable)
{
    m_pUi->m_pPlayCtr->setEnabled(enable);
}

bool CPlayControllBar::IsSliderEnabled() const
{
    return m_pUi->m_pPlayCtr->isEnabled();
}

bool CPlayControllBar::IsPauseBtnVisible() const
{
    // isHidden reports the button's own hidden state, so the answer stays right while the bar
    // window itself is hidden, where isVisible would be false.
    return !m_pUi->m_pPauseBtn->isHidden();
}

void CPlayControllBar::OnSetSliderPosition(int position)
{
    m_pUi->m_pPlayCtr->setValue(position);
}

void CPlayControllBar::OnShowPauseBtn()
{
    m_pUi->m_pPauseBtn->show();
    m_pUi->m_pStartBtn->hide();
    m_pUi->m_pPlayCtr->setEnabled(true);
}

void CPlayControllBar::OnShowStartBtn()
{
    m_pUi->m_pPauseBtn->hide();
    m_pUi->m_pStartBtn->show();
    m_pUi->m_pPlayCtr->setEnabled(false);
}

void CPlayControllBar::leaveEvent(QEvent* event)
{
    // Emitted before the base handler; the owner decides from the cursor position whether to hide
    // the bar.
    Q_EMIT SignalLeaveEvent();
    QFrame::leaveEvent(event);
}

} // namespace ParkingLot
