/*
 * Assembles a fixed-size free/total display from three parts laid out left to right with no
 * margins or spacing: a CLCDNumber for free spaces, a slash picture and a CLCDNumber for the
 * total. OnNum sets both numbers, asks for a relayout and sets the tool tip. minimumSizeHint adds
 * up the children's widths so the fixed size follows the digit count. Any part may be missing
 * after a failed allocation, and each use checks for that.
 */
#include "ui/ParkingLot/ParkingLotBar/LCDNumberFrame.h"

#include "ui/ParkingLot/ParkingLotBar/LCDNumber.h"

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/Log.h>

#include <QHBoxLayout>
#include <QLabel>

#include <new>

namespace ParkingLot {

namespace {
const char kLCDNumberFrameLogger[] = "VehicleMonitoring";
}

CLCDNumberFrame::CLCDNumberFrame(QWidget* parent) : QFrame(parent)
{
    // With a fixed policy, layouts give the frame exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QHBoxLayout* pHBoxLayout = new (std::nothrow) QHBoxLayout(this);
    if (!pHBoxLayout)
        PLINTH_LOG_INFO(kLCDNumberFrameLogger, "%s[pHBoxLayout is null!]", __PRETTY_FUNCTION__);
    else {
        pHBoxLayout->setContentsMargins(0, 0, 0, 0);
        pHBoxLayout->setSpacing(0);
    }

    // Each part is still created even if an earlier one failed.
    m_pPartLCDNumber = new (std::nothrow) CLCDNumber(this);
    if (!m_pPartLCDNumber)
        PLINTH_LOG_INFO(kLCDNumberFrameLogger, "%s[m_pPartLCDNumber is null!]", __PRETTY_FUNCTION__);
    m_pLabel = new (std::nothrow) QLabel(this);
    if (!m_pLabel)
        PLINTH_LOG_INFO(kLCDNumberFrameLogger, "%s[m_pLabel is null!]", __PRETTY_FUNCTION__);
    else {
        const QPixmap slash = CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/bias.png"));
        m_pLabel->setPixmap(slash);
        m_pLabel->setFixedSize(slash.isNull() ? QSize(17, 25) : slash.size());
    }
    m_pTotalLCDNumber = new (std::nothrow) CLCDNumber(this);
    if (!m_pTotalLCDNumber)
        PLINTH_LOG_INFO(kLCDNumberFrameLogger, "%s[m_pTotalLCDNumber is null!]", __PRETTY_FUNCTION__);
    if (pHBoxLayout) {
        // Only the parts that exist are added, and they keep the order free, slash, total.
        for (QWidget* child : {static_cast<QWidget*>(m_pPartLCDNumber), static_cast<QWidget*>(m_pLabel),
                               static_cast<QWidget*>(m_pTotalLCDNumber)})
            if (child)
                pHBoxLayout->addWidget(child);
    }
    // Starting at 0/0 builds one digit per number, so the frame has a width before the first count
    // arrives.
    OnNum(0, 0);
}

CLCDNumberFrame::~CLCDNumberFrame() = default;

void CLCDNumberFrame::OnNum(int nFree, int nTotal)
{
    if (m_pPartLCDNumber) {
        m_pPartLCDNumber->SetValue(nFree);
        // The hint changes with the digit count, for example going from 9 to 10, so the layout
        // must be told.
        m_pPartLCDNumber->updateGeometry();
    }
    if (m_pTotalLCDNumber) {
        m_pTotalLCDNumber->SetValue(nTotal);
        m_pTotalLCDNumber->updateGeometry();
    }
    updateGeometry();
    // The tool tip shows the arguments exactly as given, for example "12/40".
    setToolTip(QStringLiteral("%1/%2").arg(nFree).arg(nTotal));
}

QSize CLCDNumberFrame::sizeHint() const
{
    return minimumSizeHint();
}

QSize CLCDNumberFrame::minimumSizeHint() const
{
    // The slash counts with its actual width and the numbers with their hints. For example, 17 +
    // 17 + 17 = 51 for two one-digit numbers with zero spacing.
    int width = m_pLabel ? m_pLabel->width() : 0;
    int children = m_pLabel ? 1 : 0;
    for (const CLCDNumber* number : {m_pPartLCDNumber, m_pTotalLCDNumber}) {
        if (!number)
            continue;
        width += number->minimumSizeHint().width();
        ++children;
    }
    if (const QLayout* pLayout = layout()) {
        const QMargins margins = pLayout->contentsMargins();
        width += margins.left() + margins.right() + pLayout->spacing() * children;
    }
    return QSize(width, height());
}

} // namespace ParkingLot
