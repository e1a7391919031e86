#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"

#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/TabWidget.h>

#include <QHBoxLayout>

#include <algorithm>
#include <QVBoxLayout>

namespace ParkingLot {

namespace {

// Whole resource paths, so the skin check finds every picture named here.
struct SwitchLook {
    const char* text;
    const char* normal;
    const char* disabled;
    const char* hover; // also the selected picture
};

const SwitchLook kAudioOn = {QT_TRANSLATE_NOOP("ParkingLot::CAlarmModuleWidget", "Audio On"),
                             ":/ParkingLot/Images/ParkingLot/Audio-on_nor.png",
                             ":/ParkingLot/Images/ParkingLot/Audio-on_no.png",
                             ":/ParkingLot/Images/ParkingLot/Audio-on_hov.png"};
const SwitchLook kAudioOff = {QT_TRANSLATE_NOOP("ParkingLot::CAlarmModuleWidget", "Mute       "),
                              ":/ParkingLot/Images/ParkingLot/Audio-Mute_nor.png",
                              ":/ParkingLot/Images/ParkingLot/Audio-Mute_no.png",
                              ":/ParkingLot/Images/ParkingLot/Audio-Mute_hov.png"};
const SwitchLook kPopupOn = {QT_TRANSLATE_NOOP("ParkingLot::CAlarmModuleWidget", "Pop-up Window Enabled  "),
                             ":/ParkingLot/Images/ParkingLot/ic_btn_popupon_nor.png",
                             ":/ParkingLot/Images/ParkingLot/ic_btn_popupon_dis.png",
                             ":/ParkingLot/Images/ParkingLot/ic_btn_popupon_pre.png"};
const SwitchLook kPopupOff = {QT_TRANSLATE_NOOP("ParkingLot::CAlarmModuleWidget", "Pop-up Window Disabled"),
                              ":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_nor.png",
                              ":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_dis.png",
                              ":/ParkingLot/Images/ParkingLot/ic_btn_popupoff_pre.png"};

void Paint(CorvelGUIToolkit::CIConButton* button, const SwitchLook& look)
{
    button->SetText(CAlarmModuleWidget::tr(look.text), true, true);
    button->SetNormalPixmap(QLatin1String(look.normal));
    button->SetDisabledPixmap(QLatin1String(look.disabled));
    button->SetHoverPixmap(QLatin1String(look.hover));
    button->SetSelectedPixmap(QLatin1String(look.hover));
}

void FitWidth(CorvelGUIToolkit::CIConButton* button, const SwitchLook& one, const SwitchLook& other)
{
    int width = 0;
    for (const SwitchLook* look : {&one, &other}) {
        Paint(button, *look);
        width = std::max(width, button->sizeHint().width());
    }
    button->setFixedWidth(std::clamp(width, button->minimumWidth(), 200));
}

CorvelGUIToolkit::CIConButton* MakeSwitch(QWidget* parent, const char* name)
{
    auto* button = new CorvelGUIToolkit::CIConButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(40, 26);
    button->setMaximumSize(200, 26);
    return button;
}

} // namespace

CAlarmModuleWidget::CAlarmModuleWidget(QWidget* parent) : CWorkWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlarmModuleWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 0);
    m_pTabWidget = new CorvelGUIToolkit::CTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pRTAlarm = new CRTAlarmWidget;
    m_pRTAlarm->setObjectName(QStringLiteral("TabRTAlarm"));
    m_pTabWidget->addTab(m_pRTAlarm, tr("Alarm"));
    layout->addWidget(m_pTabWidget);

    auto* corner = new QWidget(this);
    corner->setFixedHeight(30);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setSpacing(6);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    m_pAudioButton = MakeSwitch(corner, "m_pAudioButton");
    m_pPopupButton = MakeSwitch(corner, "m_pPopupButton");
    cornerLayout->addWidget(m_pAudioButton);
    cornerLayout->addWidget(m_pPopupButton);
    // Each switch as wide as its wider state, so a click never needs a
    // wider corner than the tab widget gave it.
    FitWidth(m_pAudioButton, kAudioOn, kAudioOff);
    FitWidth(m_pPopupButton, kPopupOn, kPopupOff);
    UpdatePopupButton(false);
    UpdateAudioButton(false);
    m_pTabWidget->SetCornerWidget(corner);

    connect(m_pAudioButton, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CAlarmModuleWidget::OnAudioOnClicked);
    connect(m_pPopupButton, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CAlarmModuleWidget::OnPopupClicked);
    connect(m_pRTAlarm, &CRTAlarmWidget::SignalChangeToAlarmSearchUI, this, &CAlarmModuleWidget::OnTabChanged);
    connect(m_pRTAlarm, &CRTAlarmWidget::SignalAudioAndPopupChanged, this,
            &CAlarmModuleWidget::OnAudioAndPopupChanged);
    connect(this, &CAlarmModuleWidget::SignalChangeToAlarmUI, m_pRTAlarm, &CRTAlarmWidget::OnChangeToAlarmUI);
    m_pTabWidget->setCurrentIndex(0);
}

CAlarmModuleWidget::~CAlarmModuleWidget() = default;

int CAlarmModuleWidget::GetCurrentTabIndex() const
{
    return m_pTabWidget->currentIndex();
}

void CAlarmModuleWidget::ChangeToAlarmUI(bool shown)
{
    emit SignalChangeToAlarmUI(shown);
}

void CAlarmModuleWidget::OnUpdateAfterSwitchUser()
{
    m_pRTAlarm->OnUpdateAfterSwitchUser();
}

void CAlarmModuleWidget::OnClearData()
{
    m_pRTAlarm->OnClearData();
}

void CAlarmModuleWidget::OnTabChanged(int nIndex)
{
    m_pTabWidget->setCurrentIndex(nIndex);
}

void CAlarmModuleWidget::OnAudioOnClicked()
{
    m_pRTAlarm->ToggleAudio();
    UpdateAudioButton(m_pRTAlarm->IsAudioOn());
}

void CAlarmModuleWidget::OnPopupClicked()
{
    m_pRTAlarm->TogglePopup();
    UpdatePopupButton(m_pRTAlarm->IsPopupOn());
}

void CAlarmModuleWidget::OnAudioAndPopupChanged(bool bAudio, bool bPopup)
{
    UpdateAudioButton(bAudio);
    UpdatePopupButton(bPopup);
}

void CAlarmModuleWidget::UpdateAudioButton(bool on)
{
    Paint(m_pAudioButton, on ? kAudioOn : kAudioOff);
}

void CAlarmModuleWidget::UpdatePopupButton(bool on)
{
    Paint(m_pPopupButton, on ? kPopupOn : kPopupOff);
}

} // namespace ParkingLot
