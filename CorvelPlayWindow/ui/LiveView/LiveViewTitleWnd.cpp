/*
 * Builds the title strip of a live pane and keeps its title fitted to the room it has. The
 * constructor puts icon, title, an expanding spacer and two tool buttons in a 20-pixel-high row
 * and passes the buttons' clicks on as the class's own signals. SetTitleText stores the full text
 * and elides it into the label. The event filter repeats that on every label resize, so the stored
 * text, not the label's shortened one, is what each elision starts from. SetSwitchState swaps the
 * switch button's pictures and tool tip.
 */
#include <CorvelPlayWindow/ui/LiveView/LiveViewTitleWnd.h>

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/HBoxLayout.h>
#include <CorvelGUIToolkit/SkinPicture.h>

#include <QEvent>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

namespace CorvelPlayWindow {

namespace {
// Appended to every button style sheet so their tool tips get an explicit background and text
// colour instead of what the surrounding sheets would give them.
const char* const kTitleToolTipSheet = "QToolTip { background-color: #ffffdc; color: #000000; }";
} // namespace

CLiveViewTitleWnd::CLiveViewTitleWnd(QWidget* parent) : CorvelGUIToolkit::CFancyTitle(parent)
{
    m_pLayout = new CorvelGUIToolkit::CHBoxLayout(this);
    SetOpenWidgetMoveEnable(false);
    setWindowOpacity(0.1);
    // An alpha of 128 out of 255 lets about half of the video show through the strip.
    setStyleSheet(QStringLiteral("background-color: rgba(31, 31, 31, 128);"));

    m_pIconLabel = new QLabel(this);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("LiveViewTitleText"));
    // Ignored horizontally lets the label shrink below its text width; otherwise the layout would
    // grow to fit the whole title and elision would never get less room.
    m_pTitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With rich text, a name such as "<b>Gate</b>" would be rendered as markup instead of shown as
    // typed.
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 12px; background: transparent;"));
    // The title is elided to the room the pane leaves it, again on every resize.
    m_pTitleLabel->installEventFilter(this);
    m_pIconLabel->setPixmap(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/ic_video_title.png")));

    m_pSwitchButton = new QToolButton(this);
    m_pSwitchButton->setObjectName(QStringLiteral("LiveViewTitleSwitch"));
    // Called once here, after the button exists, so the button starts with the picture-mode image
    // and tip.
    SetSwitchState(false);
    m_pCloseButton = new QToolButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("LiveViewTitleClose"));
    m_pCloseButton->setToolTip(tr("Close"));
    m_pCloseButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; "
                       "image: url(:/ParkingLot/Images/ParkingLot/ic_video_title_close_nor.png); }"
                       "QToolButton:hover, QToolButton:pressed { "
                       "image: url(:/ParkingLot/Images/ParkingLot/ic_video_title_close_pre.png); }") +
        QLatin1String(kTitleToolTipSheet));

    m_pLayout->addWidget(m_pIconLabel);
    m_pLayout->addWidget(m_pTitleLabel, 1);
    // The title (stretch 1) and this expanding spacer share the spare width, so the buttons stay
    // at the right edge even when the title is short.
    m_pLayout->AddItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLayout->addWidget(m_pSwitchButton);
    m_pLayout->addWidget(m_pCloseButton);
    m_pLayout->SetLayoutContentsMargins(4, 0, 4, 0);
    setFixedHeight(20);

    // The clicked(bool) argument is dropped, since the forwarded signals take none.
    connect(m_pCloseButton, &QToolButton::clicked, this, &CLiveViewTitleWnd::SignalCloseBtnClicked);
    connect(m_pSwitchButton, &QToolButton::clicked, this, &CLiveViewTitleWnd::SignalSwitchBtnClicked);
}

CLiveViewTitleWnd::~CLiveViewTitleWnd() = default;

void CLiveViewTitleWnd::SetTitleText(const QString& text)
{
    // Camera names come from the server: shown as plain text, elided with
    // the whole name as tool tip.
    m_strTitle = text;
    CorvelGUIToolkit::SetElidedText(m_pTitleLabel, text);
}

bool CLiveViewTitleWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes before any title is set are skipped, so an untitled label is never touched.
    if (watched == m_pTitleLabel && event->type() == QEvent::Resize && !m_strTitle.isEmpty())
        CorvelGUIToolkit::SetElidedText(m_pTitleLabel, m_strTitle);
    // Events are always passed on, never swallowed, so the label still handles its own resize.
    return CorvelGUIToolkit::CFancyTitle::eventFilter(watched, event);
}

void CLiveViewTitleWnd::SetSwitchState(bool pictureShown)
{
    // Each branch sets the whole sheet again, tool tip part included, because setStyleSheet
    // replaces the previous sheet rather than adding to it.
    if (pictureShown) {
        m_pSwitchButton->setToolTip(tr("Switch to Live View"));
        m_pSwitchButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; "
                           "image: url(:/ParkingLot/Images/ParkingLot/ic_video_mode_video_nor.png); }"
                           "QToolButton:hover, QToolButton:pressed { "
                           "image: url(:/ParkingLot/Images/ParkingLot/ic_video_mode_video_pre.png); }") +
            QLatin1String(kTitleToolTipSheet));
    } else {
        m_pSwitchButton->setToolTip(tr("Switch to Picture"));
        m_pSwitchButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; "
                           "image: url(:/ParkingLot/Images/ParkingLot/ic_video_mode_pic_nor.png); }"
                           "QToolButton:hover, QToolButton:pressed { "
                           "image: url(:/ParkingLot/Images/ParkingLot/ic_video_mode_pic_pre.png); }") +
            QLatin1String(kTitleToolTipSheet));
    }
}

} // namespace CorvelPlayWindow
