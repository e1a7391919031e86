/*
 * Turns what the park event servers push into plain passage, snapshot and space-count values and
 * hands each value to every registered listener. The single hub keeps its listener list under one
 * mutex. Registration and removal take that lock on the creating thread. Each Notify call holds it
 * for the whole push while it builds the value, copies the list and calls the listeners from that
 * copy, so pushes from different threads reach listeners one after the other.
 */
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"

#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <Linkmoor/PESRecords.h>
#include <Plinth/Assert.h>
#include <zrt/Guard.h>

#include <algorithm>

namespace ParkingLot {
namespace {

// Copies one PES vehicle record field by field. The lane id becomes the entrance GUID, and the
// integer parking type is cast to ParkingType.
void CopyPlateBaseInfo(PlateBaseInfo& info, const linkmoor::PESVehicleInfo& v)
{
    info.strGuid = v.strRecordId;
    info.strPlateNo = v.strPlateNo;
    info.strParkingLotGUID = v.strParkingLotId;
    info.nParkingType = static_cast<ParkingType>(v.nParkingType);
    info.nExtra1 = v.nExtra1;
    info.strEntranceGUID = v.strLaneId;
    info.nSkipFlag = v.nSkipFlag;
    info.nDirection = v.nDirection;
    info.tmPassTime = v.tmPassTime;
    info.strExtra1 = v.strExtra1;
    info.strExtra2 = v.strExtra2;
    info.strExtra3 = v.strExtra3;
    info.nExtra2 = v.nExtra2;
    info.nExtra3 = v.nExtra3;
    info.strPlatePicture = v.strPlatePicture;
    info.strVehiclePicture = v.strVehiclePicture;
    info.strExtra4 = v.strExtra4;
    info.strVehiclePictureUrl = v.strVehiclePictureUrl;
}

// An empty push leaves info at its defaults, and listeners are still called with it. With two
// records whose first has direction 1, the second fills the match record; when the first has
// direction 0, the second is ignored.
void FillPlateInfo(PlateInfo& info, const std::vector<linkmoor::PESVehicleInfo>& vecVehicles)
{
    if (vecVehicles.empty())
        return;
    CopyPlateBaseInfo(info.struPlateBaseInfo, vecVehicles[0]);
    // An exit brings its entry second; anything after that is not read.
    if (info.struPlateBaseInfo.nDirection == 1 && vecVehicles.size() > 1)
        CopyPlateBaseInfo(info.struMatchPlateBaseInfo, vecVehicles[1]);
    const linkmoor::PESVehicleInfo& first = vecVehicles[0];
    info.struExtInfo.strExtra1 = first.strExtra1;
    info.struExtInfo.strExtra2 = first.strExtra2;
    info.struExtInfo.strExtra3 = first.strExtra3;
    info.struExtInfo.nExtra2 = first.nExtra2;
    info.struExtInfo.nExtra3 = first.nExtra3;
}

} // namespace

CParkingDataNotifyListener::~CParkingDataNotifyListener() = default;

CParkingDataNotify* CParkingDataNotify::Instance()
{
    static CParkingDataNotify* const s_pHub = new CParkingDataNotify; // kept until exit, as pushes may still arrive
    return s_pHub;
}

bool CParkingDataNotify::RegisterListener(CParkingDataNotifyListener* pListener)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // Null is refused before the lock is taken, so no null entry reaches the list through
    // registration.
    if (!pListener)
        return false;
    ZRT_Guard guard(m_mutex);
    m_listListeners.push_back(pListener);
    return true;
}

bool CParkingDataNotify::UnregisterListener(CParkingDataNotifyListener* pListener)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (!pListener)
        return false;
    ZRT_Guard guard(m_mutex);
    // Only the first matching entry is removed. A listener registered twice still gets one call
    // per push after one removal.
    const auto it = std::find(m_listListeners.begin(), m_listListeners.end(), pListener);
    if (it == m_listListeners.end())
        return false;
    m_listListeners.erase(it);
    return true;
}

// The walks go over a copy taken under the lock, so a listener that breaks
// the rule and unregisters from inside its notification cannot corrupt them.
void CParkingDataNotify::NotifyPlateInfo(const std::vector<linkmoor::PESVehicleInfo>& vecVehicles)
{
    ZRT_Guard guard(m_mutex);
    PlateInfo info;
    FillPlateInfo(info, vecVehicles);
    const std::list<CParkingDataNotifyListener*> listeners = m_listListeners;
    for (CParkingDataNotifyListener* pListener : listeners) {
        // The assert's result is used as the condition, so a null entry is skipped rather than
        // called through.
        if (PLINTH_ASSERT(pListener != NULL))
            pListener->OnLicensePlateRecord(info);
    }
}

void CParkingDataNotify::NotifyManualSnapResult(const linkmoor::PESManualSnapResult& result)
{
    ZRT_Guard guard(m_mutex);
    PlateManualSnapInfo info;
    // Only the ids, direction, plate and pictures are set. The other fields keep PlateBaseInfo's
    // defaults, so tmPassTime reads 0 (missing) and the parking type reads WhiteVehicle.
    PlateBaseInfo& base = info.struSnapPlateInfo;
    base.strGuid = result.strRecordId;
    base.strParkingLotGUID = result.strParkingLotId;
    base.strEntranceGUID = result.strLaneId;
    base.nDirection = result.nDirection;
    base.strPlateNo = result.strPlateNo;
    base.strPlatePicture = result.strPlatePicture;
    base.strVehiclePicture = result.strVehiclePicture;
    info.nSnapResult = result.nResult;
    const std::list<CParkingDataNotifyListener*> listeners = m_listListeners;
    for (CParkingDataNotifyListener* pListener : listeners) {
        if (PLINTH_ASSERT(pListener != NULL))
            pListener->OnManualSnapResult(info);
    }
}

void CParkingDataNotify::NotifyParkingSpace(const ParkingSpaceCount& count)
{
    // Listeners receive this local copy, taken before the lock, rather than the caller's object.
    const ParkingSpaceCount copy = count;
    ZRT_Guard guard(m_mutex);
    const std::list<CParkingDataNotifyListener*> listeners = m_listListeners;
    for (CParkingDataNotifyListener* pListener : listeners) {
        if (PLINTH_ASSERT(pListener != NULL))
            pListener->OnParkingSpaceCount(copy);
    }
}

// Drops every entry without calling any listener. Unlike registration, it asserts no thread.
void CParkingDataNotify::ClearListeners()
{
    ZRT_Guard guard(m_mutex);
    m_listListeners.clear();
}

} // namespace ParkingLot
