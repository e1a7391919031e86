#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace ParkingLot {

class CAreaManager;
class CCVRServerManager;
class CEncDeviceManager;
class CEventManager;
class CEventServerManager;
class CNVRServerManager;
class CParkingMgr;
class CPESServerManager;
class CSMSManager;
class CStorageServerManager;

// The record type each factory key handles.
template <class M>
struct ResourceRecord {
    using Type = M; // the keys that are record types themselves
};
template <> struct ResourceRecord<CPESServerManager> { using Type = rpc_protobuf::SPMPESServer; };
template <> struct ResourceRecord<CParkingMgr> { using Type = rpc_protobuf::SPMParkingLotInfo; };
template <> struct ResourceRecord<CEncDeviceManager> { using Type = rpc_protobuf::SPMEncodeDevice; };
template <> struct ResourceRecord<CSMSManager> { using Type = rpc_protobuf::SPMStreamMediaServer; };
template <> struct ResourceRecord<CStorageServerManager> { using Type = rpc_protobuf::SPMStorageServer; };
template <> struct ResourceRecord<CCVRServerManager> { using Type = rpc_protobuf::SPMCVRServer; };
template <> struct ResourceRecord<CNVRServerManager> { using Type = rpc_protobuf::SPMNVRServer; };
template <> struct ResourceRecord<CEventManager> { using Type = rpc_protobuf::SPMEvent; };
template <> struct ResourceRecord<CEventServerManager> { using Type = rpc_protobuf::SPMEventServer; };
template <> struct ResourceRecord<CAreaManager> { using Type = rpc_protobuf::SPMGroup; };

// Turns a downloaded list of one kind into the console's objects and
// registers them with their managers. Stateless; it only adds (a key that
// is already there keeps its object), except areas, which replace the
// area manager's content. M is the kind's manager, or the record type for
// cameras, alarm inputs, permissions, users, time, configuration and the
// vehicle list. Runs on the GUI thread, the permissions on the download's
// permission thread.
template <class M>
class CResourceFactory {
public:
    using Record = typename ResourceRecord<M>::Type;

    // Whether the kind was applied; the list must not be null.
    static bool CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>* pSPMList);
};

template <> bool CResourceFactory<CPESServerManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CParkingMgr>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CEncDeviceManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CSMSManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CStorageServerManager>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CCVRServerManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CNVRServerManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CEventManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CEventServerManager>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<CAreaManager>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<rpc_protobuf::SPMCamera>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<rpc_protobuf::SPMIO>::CreateResourceFromRawData(const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<rpc_protobuf::SPMPermission>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<rpc_protobuf::SPMUserInfo>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<tessel::SPMCurrentTime>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<tessel::SPMSystemConfig>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);
template <> bool CResourceFactory<tessel::SPMLprVehicleList>::CreateResourceFromRawData(
    const rpc_protobuf::SPMDataList<Record>*);

// The seconds to add to `localNow` (calendar seconds) to reach the server's
// clock whose time text (UTC, "YYYY-MM-DD HH:MM:SS") is `serverText`; false
// when the text cannot be read.
bool ServerClockDifference(const std::string& serverText, std::int64_t localNow, std::int64_t& difference);

} // namespace ParkingLot
