#pragma once

#include <string>
#include <vector>

class QModelIndex;
class QObject;

namespace Datawick {
class CLogicModel;
class CPhysicalModel;
} // namespace Datawick

namespace ParkingLot {

class CParkingLotDataModel;
class CResMgrLogicModelFactory;

// The source kinds the alarm forms offer, as the alarm-log query and the
// real-time filter code them; linkage alarms name no source.
namespace AlarmSourceKind {
enum : int { kParkingLot = 0, kCamera = 1, kServer = 2, kAlarmInput = 3, kDevice = 4, kLinkage = 5 };
}

// Where the two forms part in the ids below an entry. The search sends each
// camera once and leaves out a camera whose object is gone (its id is -1, or
// the tree no longer finds it); a site's servers come as stream media
// servers, storage servers, NVRs, CVRs. The real-time filter only tests
// membership: it takes the camera ids the tree holds as they stand, and a
// site's servers come as stream media servers, CVRs, NVRs, storage servers.
enum class AlarmSourceIds { Search, Filter };

// The site's trees an alarm form picks a source from: each is built the
// first time it is asked for, kept until Clear, and owned here (the owner
// only parents them). Shared by the alarm search form and the real-time
// alarm filter. GUI thread.
class CAlarmSourceTrees {
public:
    // context: the translation context of the trees' group captions.
    CAlarmSourceTrees(QObject* owner, const char* context);
    ~CAlarmSourceTrees();
    CAlarmSourceTrees(const CAlarmSourceTrees&) = delete;
    CAlarmSourceTrees& operator=(const CAlarmSourceTrees&) = delete;

    CParkingLotDataModel* ParkingLots();
    Datawick::CLogicModel* Cameras();
    Datawick::CPhysicalModel* Servers();
    Datawick::CPhysicalModel* AlarmInputs();
    Datawick::CPhysicalModel* EncodingDevices();

    // Drops every tree; a list showing one must let go of it first.
    void Clear();

    // Appends the ids below one tree entry for one kind (decimal text; car
    // parks: their index codes). A tree not built yet names none.
    void CollectIds(int kind, const QModelIndex& entry, AlarmSourceIds use, std::vector<std::string>& ids) const;

private:
    void CollectCameraIds(unsigned type, const QModelIndex& entry, AlarmSourceIds use,
                          std::vector<std::string>& ids) const;
    void CollectServerIds(unsigned type, const QModelIndex& entry, AlarmSourceIds use,
                          std::vector<std::string>& ids) const;

    QObject* m_pOwner;
    const char* m_context;
    CResMgrLogicModelFactory* m_pCameraModelFactory = nullptr;
    Datawick::CLogicModel* m_pCameraModel = nullptr;
    Datawick::CPhysicalModel* m_pAlarmInputModel = nullptr;
    CParkingLotDataModel* m_pParkingLotModel = nullptr;
    Datawick::CPhysicalModel* m_pDeviceModel = nullptr;
    Datawick::CPhysicalModel* m_pServerModel = nullptr;
};

} // namespace ParkingLot
