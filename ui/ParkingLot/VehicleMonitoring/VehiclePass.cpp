/*
 * Shows a pass record's picture in the first tab of a tab widget, optionally beside one empty
 * video tab chosen by SetMode. The full picture is kept, and a scaled copy is what appears, redone
 * on each resize.
 */
#include "ui/ParkingLot/VehicleMonitoring/VehiclePass.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ParkingLot {

CVehiclePass::CVehiclePass(QWidget* parent)
    : QFrame(parent), m_pTabWidget(new QTabWidget(this)), m_pPictureLabel(new QLabel)
{
    setObjectName(QStringLiteral("CVehiclePass"));
    m_pPictureLabel->setObjectName(QStringLiteral("m_pPictureLabel"));
    m_pPictureLabel->setAlignment(Qt::AlignCenter);
    // A one-pixel minimum lets the layout shrink the label below the size of the pixmap it shows,
    // so the picture can scale down.
    m_pPictureLabel->setMinimumSize(1, 1);
    m_pTabWidget->addTab(m_pPictureLabel, tr("Picture"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabWidget);
}

CVehiclePass::~CVehiclePass() = default;

void CVehiclePass::SetMode(int mode)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    // Index 0 is the picture tab and is never removed; every later page is deleted, so mode 0 or
    // an unknown mode leaves only the picture tab.
    while (m_pTabWidget->count() > 1) {
        QWidget* page = m_pTabWidget->widget(1);
        m_pTabWidget->removeTab(1);
        delete page;
    }
    if (mode == 1)
        m_pTabWidget->addTab(new QWidget, tr("Preview"));
    else if (mode == 2)
        m_pTabWidget->addTab(new QWidget, tr("Playback"));
    m_pTabWidget->setCurrentIndex(0);
}

void CVehiclePass::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    ShowPicture();
}

void CVehiclePass::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ShowPicture();
}

void CVehiclePass::ShowPicture()
{
    if (m_picture.isNull()) {
        m_pPictureLabel->clear();
        return;
    }
    // Each time it scales from the stored full picture, so repeated resizes lose no detail.
    m_pPictureLabel->setPixmap(
        m_picture.scaled(m_pPictureLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace ParkingLot
