/*
 * Builds a frameless pop-up with one icon button per kDivisions entry in a single row. Each
 * button's split type is kept in a map, and the buttons are kept in a list for their order; a
 * click becomes SignalClickedBtn with that split type. When a layout manager is set, it gives each
 * split type's window count, which sets the button texts and decides which divisions to hide for a
 * pane count. A mouse press outside the pop-up hides it.
 */
#include "Platescope/ui/SelectCutNum.h"

#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace Platescope {

namespace {

// One picker button: its skin picture, its untranslated tool tip (marked for translation in this
// class's context, so tr finds it) and the split type it announces.
struct Division {
    const char* icon;
    const char* toolTip;
    int splitType;
};

// In button order; the icon's second number is its window count.
const Division kDivisions[] = {
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_1_1.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "1 Window"), 1},
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_1_2.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "2 Windows Side by Side"), 60},
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_2_2.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "2 Windows One above the Other"), 61},
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_2_4.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "4 Windows"), 2},
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_3_9.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "9 Windows"), 4},
    {":/ParkingLot/Images/Public/Component/CutWnd/Cut_4_16.png",
     QT_TRANSLATE_NOOP("Platescope::CSelectCutNum", "16 Windows"), 8},
};

} // namespace

CSelectCutNum::CSelectCutNum(CorvelGUIToolkit::CWidgetLayoutMgr* layoutMgr, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pLayoutMgr(layoutMgr)
{
    setObjectName(QStringLiteral("CSelectCutNum"));
    // The label stays hidden; it spans the six button columns of row 0.
    m_pStanderdLabel = new QLabel(tr("Standard Screen Layout:"), this);
    m_pStanderdLabel->setObjectName(QStringLiteral("m_pStanderdLabel"));
    m_pStanderdLabel->setFixedHeight(30);
    m_pStanderdLabel->hide();

    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(3, 3, 3, 3);
    m_pLayout->setHorizontalSpacing(0);
    m_pLayout->setVerticalSpacing(0);
    m_pLayout->addWidget(m_pStanderdLabel, 0, 0, 1, 6);
    int column = 0;
    for (const Division& division : kDivisions) {
        auto* button = new QToolButton(this);
        button->setIcon(CorvelGUIToolkit::SkinIcon(QString::fromLatin1(division.icon)));
        button->setIconSize(QSize(21, 19));
        button->setFixedSize(40, 32);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The picture alone tells the division: the tool tip names it.
        button->setToolTip(tr(division.toolTip));
        // All buttons share row 1, left to right in table order.
        m_pLayout->addWidget(button, 1, column++);
        // QMap orders its keys by pointer value, so button order is kept separately in m_buttons,
        // and GetSplitTypes walks that list.
        m_splitTypes.insert(button, division.splitType);
        m_buttons.append(button);
        connect(button, &QToolButton::clicked, this, [this, button] { OnBtnClicked(button); });
    }
}

CSelectCutNum::~CSelectCutNum() = default;

void CSelectCutNum::GetSplitTypes(QList<int>& out) const
{
    out.clear();
    for (QToolButton* button : m_buttons)
        out.append(m_splitTypes.value(button));
}

void CSelectCutNum::SetButtonWindowCounts()
{
    for (QToolButton* button : m_buttons) {
        const int count = m_pLayoutMgr ? m_pLayoutMgr->GetWndCountByType(m_splitTypes.value(button)) : 0;
        button->setText(QString::number(count));
    }
}

void CSelectCutNum::ShowButtonsUpTo(int paneCount)
{
    for (QToolButton* button : m_buttons) {
        const int count = m_pLayoutMgr ? m_pLayoutMgr->GetWndCountByType(m_splitTypes.value(button)) : 0;
        // For example, paneCount 4 keeps the divisions the manager counts at 4 windows or fewer;
        // with no manager every count is 0, so every button shows.
        button->setVisible(count <= paneCount);
    }
}

void CSelectCutNum::OnBtnClicked(QToolButton* button)
{
    if (!m_splitTypes.contains(button))
        return;
    emit SignalClickedBtn(m_splitTypes.value(button));
}

bool CSelectCutNum::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The pop-up is a top-level window, so geometry() is in screen coordinates, the same as
        // globalPos().
        if (!geometry().contains(press->globalPos())) {
            // The press that closes the picker does not reach the widget under it.
            setAttribute(Qt::WA_NoMouseReplay);
            hide();
        }
        // Every press that reaches the frame itself is consumed, whether inside or outside.
        return true;
    }
    return QFrame::event(event);
}

} // namespace Platescope
