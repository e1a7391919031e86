/*
 * Holds one picture and shows it stretched to the label's current size. A double click on the
 * label hands the held, unscaled picture to the pass record panel's save-and-open routine.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/PictureBrowse.h"

#include "ui_PictureBrowse.h"

#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/Public/PlainLabels.h"

namespace ParkingLot {

CPictureBrowse::CPictureBrowse(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_pUi(std::make_unique<Ui::CPictureBrowseUI>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setObjectName(QStringLiteral("CPictureBrowse"));
    setAttribute(Qt::WA_StyledBackground);
    connect(m_pUi->m_pLabelPixmap, &CorvelGUIToolkit::CLabel::SignalDoubleClicked, this,
            &CPictureBrowse::OnLabelPicDoubleClicked);
    // The panel starts empty, so a double click before any SetPixmap hands a null picture on.
    ClearPixmap();
}

CPictureBrowse::~CPictureBrowse() = default;

void CPictureBrowse::SetPixmap(const QPixmap& picture)
{
    // The unscaled picture is kept for saving; the shown copy is scaled to the label's size at
    // this call and is not rescaled if the label later changes size.
    m_picture = picture;
    QLabel* label = m_pUi->m_pLabelPixmap;
    label->setPixmap(picture.isNull()
                         ? QPixmap()
                         : picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CPictureBrowse::ClearPixmap()
{
    m_picture = QPixmap();
    m_pUi->m_pLabelPixmap->setPixmap(m_picture);
}

void CPictureBrowse::OnLabelPicDoubleClicked()
{
    CVehiclePass::SaveAndOpenPicture(m_picture);
}

} // namespace ParkingLot
