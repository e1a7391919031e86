/*
 * Builds the Alarm Center page: the designer form holds the real-time list tab and the search tab,
 * and the constructor adds a corner widget to the tab bar with an audio switch and a pop-up
 * switch. The switches keep no state of their own. A click asks the real-time list to toggle its
 * flag, then repaints the switch from what the list reports, and the list's own change signal
 * repaints both switches. The list's signals also open the Search tab and pass a preset alarm on
 * to the search widget. The host's user switch and clearing are forwarded to both tabs.
 */
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"

#include "ui_AlarmModuleWidget.h"

#include "controller/Public/ParkingDataNotifyController.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchWidget.h"
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmWidget.h"

#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/TabWidget.h>

#include <QHBoxLayout>

#include <algorithm>

namespace ParkingLot {

namespace {

// The corner's size and each switch's limits.
constexpr int kCornerWidth = 300;
constexpr int kCornerHeight = 30;
// Each switch is clamped between 40 and 200 pixels wide and fixed at 26 high, inside the
// 30-pixel-high corner.
constexpr int kSwitchMinWidth = 40;
constexpr int kSwitchMaxWidth = 200;
constexpr int kSwitchHeight = 26;
// The gap between the two switches, also counted into the corner's needed width.
constexpr int kSwitchSpacing = 6;

// Whole resource paths, so the skin check finds every picture named here.
struct SwitchLook {
    const char* text;
    const char* normal;
    const char* disabled;
    const char* hover; // also the selected picture
};

// The texts are the translation keys, blanks included.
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

// Sets one state's text and pictures, and the hover picture doubles as the selected one.
// CAlarmModuleWidget::tr gets the literal key, so it resolves in the same context that
// QT_TRANSLATE_NOOP marked.
void Paint(CorvelGUIToolkit::CIConButton* button, const SwitchLook& look)
{
    button->SetText(CAlarmModuleWidget::tr(look.text), true, true);
    button->SetNormalPixmap(QLatin1String(look.normal));
    button->SetDisabledPixmap(QLatin1String(look.disabled));
    button->SetHoverPixmap(QLatin1String(look.hover));
    button->SetSelectedPixmap(QLatin1String(look.hover));
}

// The switch is a child of the corner, so deleting the corner frees it. Its height and width
// limits are set before FitWidth gives it a final width.
CorvelGUIToolkit::CIConButton* MakeSwitch(QWidget* corner, const char* name)
{
    auto* button = new CorvelGUIToolkit::CIConButton(corner);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(kSwitchMinWidth, kSwitchHeight);
    button->setMaximumSize(kSwitchMaxWidth, kSwitchHeight);
    return button;
}

// A switch as wide as its wider state, within its limits: a click never
// makes it jump, and a text wider than the limit shows elided with the
// whole text as its tool tip.
int FitWidth(CorvelGUIToolkit::CIConButton* button, const SwitchLook& one, const SwitchLook& other)
{
    int width = 0;
    // Both states are painted in turn to measure them, so the button ends up showing the second
    // look until the constructor repaints it. Example: hints of 90 and 150 give 150, and a hint of
    // 260 is clamped to 200.
    for (const SwitchLook* look : {&one, &other}) {
        Paint(button, *look);
        width = std::max(width, button->sizeHint().width());
    }
    width = std::clamp(width, kSwitchMinWidth, kSwitchMaxWidth);
    button->setFixedWidth(width);
    return width;
}

} // namespace

CAlarmModuleWidget::CAlarmModuleWidget(QWidget* parent) : CWorkWidget(parent), m_pUi(new Ui::AlarmModuleWidget)
{
    // The pages listen to the parking-data relay: it exists before they do.
    CParkingDataNotifyController::Instance(this);
    m_pUi->setupUi(this);

    // The corner keeps the texts whole under any font: it grows past its
    // 300 pixels when the two switches need more.
    auto* corner = new QWidget(this);
    corner->setObjectName(QStringLiteral("AlarmCornerWidget"));
    auto* layout = new QHBoxLayout(corner);
    layout->setSpacing(kSwitchSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pAudioButton = MakeSwitch(corner, "m_pAudioButton");
    m_pPopupButton = MakeSwitch(corner, "m_pPopupButton");
    layout->addWidget(m_pAudioButton);
    layout->addWidget(m_pPopupButton);
    // Both fitted widths plus the spacing: widths of 150 and 170 need 326, so the corner grows
    // past 300, while 100 and 120 need 226 and the corner stays at 300.
    const int needed = FitWidth(m_pAudioButton, kAudioOn, kAudioOff) + kSwitchSpacing
                       + FitWidth(m_pPopupButton, kPopupOn, kPopupOff);
    corner->setFixedSize(std::max(kCornerWidth, needed), kCornerHeight);
    m_pUi->tabWidget->SetCornerWidget(corner);

    // Both switches start painted as off. After this, only a click or the list's change signal
    // repaints them.
    UpdatePopupButton(false);
    UpdateAudioButton(false);

    CRTAlarmWidget* list = GetRTAlarmWidget();
    connect(m_pAudioButton, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CAlarmModuleWidget::OnAudioOnClicked);
    connect(m_pPopupButton, &CorvelGUIToolkit::CIConButton::SignalClicked, this,
            &CAlarmModuleWidget::OnPopupClicked);
    // The list's request to open the search arrives as a tab index and goes straight to
    // OnTabChanged.
    connect(list, &CRTAlarmWidget::SignalChangeToAlarmSearchUI, this, &CAlarmModuleWidget::OnTabChanged);
    // A signal-to-signal link: the list's preset alarm is re-emitted by the search widget for
    // whatever is connected there.
    connect(list, &CRTAlarmWidget::SignalShowStopingOverResult, GetAlarmSearchWidget(),
            &CAlarmSearchWidget::SignalShowStopingOverResult);
    connect(list, &CRTAlarmWidget::SignalAudioAndPopupChanged, this, &CAlarmModuleWidget::OnAudioAndPopupChanged);
    // The list learns whether the page is shown only through this signal, which ChangeToAlarmUI
    // emits.
    connect(this, &CAlarmModuleWidget::SignalChangeToAlarmUI, list, &CRTAlarmWidget::OnChangeToAlarmUI);

    // Opens on the Alarm tab.
    OnTabChanged(0);
}

CAlarmModuleWidget::~CAlarmModuleWidget() = default;

CorvelGUIToolkit::CTabWidget* CAlarmModuleWidget::GetTabWidget() const
{
    return m_pUi->tabWidget;
}

CRTAlarmWidget* CAlarmModuleWidget::GetRTAlarmWidget() const
{
    return m_pUi->TabRTAlarm;
}

CAlarmSearchWidget* CAlarmModuleWidget::GetAlarmSearchWidget() const
{
    return m_pUi->TabAlarmSearch;
}

int CAlarmModuleWidget::GetCurrentTabIndex() const
{
    return m_pUi->tabWidget->currentIndex();
}

void CAlarmModuleWidget::ChangeToAlarmUI(bool bAlarmUI)
{
    emit SignalChangeToAlarmUI(bAlarmUI);
}

void CAlarmModuleWidget::OnUpdateAfterSwitchUser()
{
    // Both tabs take the user switch directly from this slot.
    GetRTAlarmWidget()->OnUpdateAfterSwitchUser();
    GetAlarmSearchWidget()->OnUpdateAfterSwitchUser();
}

void CAlarmModuleWidget::OnClearData()
{
    GetRTAlarmWidget()->OnClearData();
    // The search keeps its results; only its paging, form and trees go.
    GetAlarmSearchWidget()->ClearSearchData();
}

void CAlarmModuleWidget::OnTabChanged(int nIndex)
{
    m_pUi->tabWidget->setCurrentIndex(nIndex);
}

void CAlarmModuleWidget::OnAudioOnClicked()
{
    CRTAlarmWidget* list = GetRTAlarmWidget();
    // The list owns the flag, so the switch is repainted from the list's state after the toggle
    // and the two cannot drift apart.
    list->ToggleAudio();
    UpdateAudioButton(list->IsAudioOn());
}

void CAlarmModuleWidget::OnPopupClicked()
{
    CRTAlarmWidget* list = GetRTAlarmWidget();
    list->TogglePopup();
    // The same pattern as the audio switch: toggle in the list, then repaint from the list's
    // state.
    UpdatePopupButton(list->IsPopupOn());
}

void CAlarmModuleWidget::OnAudioAndPopupChanged(bool bAudio, bool bPopup)
{
    // Called when the list changes its flags itself. It repaints both switches and toggles
    // nothing.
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
