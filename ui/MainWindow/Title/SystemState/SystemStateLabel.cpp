/*
 * Shows a 24-pixel system-load icon whose picture is chosen by its own object name through its own
 * style sheet, and hangs the load popup on it as the hover widget. The popup's level signal drives
 * OnChangeSystemStateLevel, which switches the name to the low or high form and repolishes so the
 * sheet picks the new picture. The constructor's "_nor" name stays until the first level arrives.
 */
#include "ui/MainWindow/Title/SystemState/SystemStateLabel.h"

#include "ui/MainWindow/Title/SystemState/SystemStateWidget.h"

#include <QStyle>

namespace ParkingLot {

namespace {

// Only the "_nor" name has a separate picture for the disabled state; "_low" and "_hig" have one
// picture each.
const char* const kStyleSheet =
    "QLabel#CSystemStateLabel_nor{border-image:url(:/ParkingLot/Images/ParkingLot/status_nor.png);}"
    "QLabel#CSystemStateLabel_nor:disabled{border-image:url(:/ParkingLot/Images/ParkingLot/status_no.png);}"
    "QLabel#CSystemStateLabel_low{border-image:url(:/ParkingLot/Images/ParkingLot/ic_status_status_nor.png);}"
    "QLabel#CSystemStateLabel_hig{border-image:url(:/ParkingLot/Images/ParkingLot/ic_status_status_alarm.png);}";

// Strictly above counts as high: a level of 60 gives "_low", 61 gives "_hig".
constexpr int kHighLevel = 60;

} // namespace

CSystemStateLabel::CSystemStateLabel(QWidget* parent) : CTitleLabel(parent)
{
    setObjectName(QStringLiteral("CSystemStateLabel_nor"));
    setFixedSize(24, 24);
    setStyleSheet(QLatin1String(kStyleSheet));
    // The ToolTip flag makes the popup its own top-level window, while the label, as parent, still
    // owns it.
    m_pStateWidget = new CSystemStateWidget(this, Qt::ToolTip);
    SetHoverWidget(m_pStateWidget);
    connect(m_pStateWidget, &CSystemStateWidget::SignalUpdateSystemStateLevel, this,
            &CSystemStateLabel::OnChangeSystemStateLevel);
}

CSystemStateLabel::~CSystemStateLabel() = default;

QString CSystemStateLabel::LevelName(int level)
{
    return level > kHighLevel ? QStringLiteral("CSystemStateLabel_hig") : QStringLiteral("CSystemStateLabel_low");
}

void CSystemStateLabel::OnChangeSystemStateLevel(int level)
{
    const QString target = LevelName(level);
    // An unchanged name skips the repolish, which matters because the popup emits a level every
    // second.
    if (objectName() == target)
        return;
    setObjectName(target);
    // The style sheet selects on the name: have it applied again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

} // namespace ParkingLot
