/*
 * Maps each tab page to a pair of resource paths, one for the selected state and one for the
 * normal state. The chosen path is loaded through the toolkit's skin icon lookup.
 */
#include "ui/ParkingLot/Public/ParkingLotIcon.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QString>

namespace ParkingLot {

namespace {

struct PagePictures {
    const char* selected;
    const char* normal;
};

// Whole paths, so the skin check finds every picture the tabs ask for.
PagePictures Pictures(CParkingLotIcon::Page page)
{
    // A value outside the enum falls past the switch to the null pair.
    switch (page) {
    case CParkingLotIcon::LicensePlate:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_PR_sel.png", ":/ParkingLot/Images/ParkingLot/ic_nav_PR_nor.png"};
    case CParkingLotIcon::VehicleTracking:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_VT_sel.png", ":/ParkingLot/Images/ParkingLot/ic_nav_VT_nor.png"};
    case CParkingLotIcon::VehicleSearch:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_VQ_sel.png", ":/ParkingLot/Images/ParkingLot/ic_nav_VQ_nor.png"};
    case CParkingLotIcon::Alarm:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_alarm_sel.png",
                ":/ParkingLot/Images/ParkingLot/ic_nav_alarm_nor.png"};
    case CParkingLotIcon::Health:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_health_sel.png",
                ":/ParkingLot/Images/ParkingLot/ic_nav_health_nor.png"};
    case CParkingLotIcon::System:
        return {":/ParkingLot/Images/ParkingLot/ic_nav_system_sel.png",
                ":/ParkingLot/Images/ParkingLot/ic_nav_system_nor.png"};
    }
    return {nullptr, nullptr};
}

QIcon Icon(const char* path)
{
    // A null path gives an empty QIcon without calling the skin lookup.
    return path ? CorvelGUIToolkit::SkinIcon(QString::fromLatin1(path)) : QIcon();
}

} // namespace

// Builds the whole pair and uses only the selected path; nothing is cached, so each call loads the
// icon again.
QIcon CParkingLotIcon::GetSelectedIcon(Page page)
{
    return Icon(Pictures(page).selected);
}

QIcon CParkingLotIcon::GetNormalIcon(Page page)
{
    return Icon(Pictures(page).normal);
}

} // namespace ParkingLot
