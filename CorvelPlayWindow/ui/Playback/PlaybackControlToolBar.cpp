/*
 * Builds the row of playback buttons from its designer form. Each button's click is mapped to a
 * menu command number through one signal mapper, and that number is re-emitted as
 * SignalPlayControlCommand. The console build swaps the skin pictures first. The volume button
 * starts hidden, and widgets added later go after the buttons in the same layout.
 */
#include <CorvelPlayWindow/ui/Playback/PlaybackControlToolBar.h>

#include <CorvelPlayWindow/Common/PlayWindowBuild.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>

#include "ui_PlaybackControlToolBar.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QSignalMapper>

namespace CorvelPlayWindow {

namespace {

#if !LW_PLAYWINDOW_PLUGIN
// The console's skin draws the same buttons under a folder of its own.
void UseConsolePictures(Ui::PlaybackControlToolBarUI& ui)
{
    // Only the folder part of each style sheet's image URLs changes; a button whose sheet does not
    // name the plug-in folder keeps its sheet unchanged.
    const QString from = QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/");
    const QString to = QStringLiteral(":/ParkingLot/Images/ParkingLot/Playback/");
    // The volume button is cast so that all nine entries share one element type in the braced
    // list.
    for (QToolButton* button : {ui.m_pReverseBtn, ui.m_pStopBtn, ui.m_pPauseBtn, ui.m_pSequenceBtn, ui.m_pRevFrameBtn,
                                ui.m_pFrametBtn, ui.m_pSpeedDownBtn, ui.m_pSpeedUpBtn,
                                static_cast<QToolButton*>(ui.m_pVolumeBtn)})
        button->setStyleSheet(button->styleSheet().replace(from, to));
    ui.m_pVolumeBtn->setIcon(CorvelGUIToolkit::SkinIcon(QStringLiteral(":/ParkingLot/Images/ParkingLot/Playback/CloseVolume.png")));
    ui.m_pSpeedLabel->setStyleSheet(QStringLiteral(
        "QLabel{background-image: url(:/ParkingLot/Images/ParkingLot/Playback/PlaySpeedBg.png); color: rgb(255, 255, 255); "
        "font-size: 14px;}"));
}
#endif

} // namespace

CPlaybackControlToolBar::CPlaybackControlToolBar(QWidget* parent)
    : QFrame(parent), m_pUi(std::make_unique<Ui::PlaybackControlToolBarUI>()), m_pSignalMapper(new QSignalMapper(this))
{
    m_pUi->setupUi(this);
#if !LW_PLAYWINDOW_PLUGIN
    UseConsolePictures(*m_pUi);
#endif
    const struct {
        QToolButton* button;
        int command;
    } commands[] = {
        {m_pUi->m_pReverseBtn, MenuReversePlay}, {m_pUi->m_pStopBtn, MenuStop},
        {m_pUi->m_pPauseBtn, MenuPause},         {m_pUi->m_pSequenceBtn, MenuPlay},
        {m_pUi->m_pRevFrameBtn, MenuReverseFrame}, {m_pUi->m_pFrametBtn, MenuSingleFrame},
        {m_pUi->m_pSpeedDownBtn, MenuSlow},      {m_pUi->m_pSpeedUpBtn, MenuFast},
        {m_pUi->m_pVolumeBtn, MenuSound},
    };
    for (const auto& entry : commands) {
        // qOverload selects the argument-less map() slot, which finds the mapped number from the
        // sender; the mapper then emits mappedInt with that number, and the connect below forwards
        // it.
        connect(entry.button, &QToolButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        m_pSignalMapper->setMapping(entry.button, entry.command);
    }
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &CPlaybackControlToolBar::SignalPlayControlCommand);
    // The label shows 1x until the owner sets the speed.
    SetSpeedText(QStringLiteral("1x"));
    m_pUi->m_pVolumeBtn->hide();
    adjustSize();
}

CPlaybackControlToolBar::~CPlaybackControlToolBar() = default;

void CPlaybackControlToolBar::AddToolButton(QObject* widget)
{
    auto* button = qobject_cast<QWidget*>(widget);
    if (!button)
        return;
    button->setParent(this);
    // Added widgets are reparented here, so the tool bar deletes them with itself. They are given
    // the same fixed size whatever their own size was.
    button->setFixedSize(50, 28);
    m_pUi->m_pHBLayut->addWidget(button);
}

void CPlaybackControlToolBar::SetSpeedText(const QString& text)
{
    m_pUi->m_pSpeedLabel->setText(text);
}

QString CPlaybackControlToolBar::GetSpeedText() const
{
    return m_pUi->m_pSpeedLabel->text();
}

} // namespace CorvelPlayWindow
