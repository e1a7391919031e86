/*
 * Shows a number as a row of QStackedWidgets, one per digit, each with ten picture pages in the
 * order 0-9, so a digit is selected by its page index. SetValue grows the row through
 * EnsureDigits, hides unused stacks, then selects the pages through ShowValue. The size hints add
 * up the widths of the visible digits' current pages. A failed allocation is logged and leaves the
 * row shorter.
 */
#include "ui/ParkingLot/ParkingLotBar/LCDNumber.h"

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/Log.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>

#include <new>

namespace ParkingLot {

namespace {
const char kLCDNumberLogger[] = "VehicleMonitoring";

// Written whole so that the skin check finds every picture.
const char* const kLCDNumberDigits[10] = {
    ":/ParkingLot/Images/ParkingLot/0.png", ":/ParkingLot/Images/ParkingLot/1.png",
    ":/ParkingLot/Images/ParkingLot/2.png", ":/ParkingLot/Images/ParkingLot/3.png",
    ":/ParkingLot/Images/ParkingLot/4.png", ":/ParkingLot/Images/ParkingLot/5.png",
    ":/ParkingLot/Images/ParkingLot/6.png", ":/ParkingLot/Images/ParkingLot/7.png",
    ":/ParkingLot/Images/ParkingLot/8.png", ":/ParkingLot/Images/ParkingLot/9.png",
};
} // namespace

CLCDNumber::CLCDNumber(QWidget* parent) : QFrame(parent)
{
    // If this fails the frame has no layout, so EnsureDigits adds no digits and the row stays
    // empty.
    QHBoxLayout* pHBoxLayout = new (std::nothrow) QHBoxLayout(this);
    if (!pHBoxLayout) {
        PLINTH_LOG_INFO(kLCDNumberLogger, "%s[pHBoxLayout is null!]", __PRETTY_FUNCTION__);
        return;
    }
    pHBoxLayout->setContentsMargins(0, 0, 0, 0);
    pHBoxLayout->setSpacing(0);
}

CLCDNumber::~CLCDNumber() = default;

void CLCDNumber::SetValue(int nValue)
{
    // m_nValue starts at -1, so the first SetValue with any other value builds the row.
    if (nValue == m_nValue)
        return;
    m_nValue = nValue;
    // The stack count is the length of the decimal text; for example, 120 needs three stacks.
    EnsureDigits(QString::number(nValue).size());
    ShowValue(nValue);
}

bool CLCDNumber::CreateNum(QStackedWidget* pStackedWidget)
{
    if (!pStackedWidget)
        return false;
    // Pages are added in the order 0 to 9, so a page index equals the digit it shows.
    for (const char* path : kLCDNumberDigits) {
        QLabel* pLabel = new (std::nothrow) QLabel(pStackedWidget);
        if (!pLabel) {
            PLINTH_LOG_INFO(kLCDNumberLogger, "%s[pLabel is null!]", __PRETTY_FUNCTION__);
            return false;
        }
        const QPixmap digit = CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(path));
        pLabel->setPixmap(digit);
        // A missing picture still takes a 17 x 25 space, so the row keeps its width.
        pLabel->setFixedSize(digit.isNull() ? QSize(17, 25) : digit.size());
        pStackedWidget->addWidget(pLabel);
    }
    return true;
}

void CLCDNumber::EnsureDigits(int nCount)
{
    auto* pLayout = qobject_cast<QBoxLayout*>(layout());
    // Stacks are only ever added; the loop also stops on a missing layout or on any failed
    // creation.
    while (m_listDigits.size() < nCount && pLayout) {
        QStackedWidget* pStackedWidget = new (std::nothrow) QStackedWidget(this);
        if (!pStackedWidget) {
            PLINTH_LOG_INFO(kLCDNumberLogger, "%s[pStackedWidget is null!]", __PRETTY_FUNCTION__);
            break;
        }
        if (!CreateNum(pStackedWidget)) {
            delete pStackedWidget;
            break;
        }
        m_listDigits.append(pStackedWidget);
        pLayout->addWidget(pStackedWidget);
    }
    // For example, with four stacks and the value 75, stacks 0 and 1 show and stacks 2 and 3 are
    // hidden.
    for (int i = 0; i < m_listDigits.size(); ++i)
        m_listDigits[i]->setVisible(i < nCount);
}

void CLCDNumber::ShowValue(int nValue)
{
    // A negative value leaves the pages as they were.
    if (nValue < 0)
        return;
    const QString text = QString::number(nValue);
    // The most significant digit goes to the first stack, and digitValue gives 0-9, the matching
    // page index.
    for (int i = 0; i < text.size() && i < m_listDigits.size(); ++i)
        m_listDigits[i]->setCurrentIndex(text.at(i).digitValue());
}

QSize CLCDNumber::sizeHint() const
{
    return minimumSizeHint();
}

// For example, three visible digits 17 pixels wide, with zero margins and spacing, give 51 pixels;
// the height is the frame's current height.
QSize CLCDNumber::minimumSizeHint() const
{
    int width = 0;
    int visible = 0;
    for (QStackedWidget* digit : m_listDigits) {
        // isHidden: the row's own visibility does not count.
        if (digit->isHidden())
            continue;
        ++visible;
        if (QWidget* page = digit->currentWidget())
            width += page->width();
    }
    if (const QLayout* pLayout = layout()) {
        const QMargins margins = pLayout->contentsMargins();
        width += margins.left() + margins.right() + pLayout->spacing() * visible;
    }
    return QSize(width, height());
}

} // namespace ParkingLot
