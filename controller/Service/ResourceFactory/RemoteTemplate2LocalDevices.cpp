// The server, encoding-device and event overloads of CRemoteTemplate2Local.
#include "controller/Service/ResourceFactory/RemoteTemplate2Local.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/LogicalResource/ParkEvent.h"
#include "logical/LogicalResource/ParkEventStruct.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/EventServer.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <cstdint>
#include <vector>

namespace ParkingLot {
namespace {

// Log category for the failures reported by CurrentSPM.
const char kRemoteTemplate2LocalDevicesLogger[] = "ResourceFactory";

// Conversion to 16 bits keeps only the low 16 bits: 8080 stays 8080, 65536 becomes 0 and -1
// becomes 65535.
std::uint16_t Port16(int port)
{
    return static_cast<std::uint16_t>(port);
}

// The entry of the console's net zone (the last one that matches wins; a
// default entry when none does) and every entry in the object's own form.
template <class Net, class Info, class Copy>
Net ChooseNet(const std::vector<Net>& nets, int netZoneId, std::vector<Info>& infos, Copy copyPorts)
{
    // Default-constructed, so when no entry carries the console's zone the returned entry has the
    // Net type's default address and ports.
    Net chosen;
    infos.reserve(nets.size());
    for (const Net& net : nets) {
        // There is no break: with zones 1, 2, 1 and netZoneId 1 the third entry is chosen, and
        // infos still receives all three entries.
        if (net.m_nNetZoneId == netZoneId)
            chosen = net;
        // The shared fields are copied here; copyPorts adds the ports, whose names and number
        // differ between server types.
        Info info;
        info.installSite = net.m_bInstallSite;
        info.address = net.m_strIp;
        info.netZoneId = net.m_nNetZoneId;
        copyPorts(net, info);
        infos.push_back(std::move(info));
    }
    return chosen;
}

// Fills only the base block with the current central server's ID (narrowed to int), the server's
// own ID, its type code, name and address. Each caller adds its own ports, credentials and index
// code afterwards.
ServerConfigStruct BaseConfig(const CSPM& spm, int serverId, int typeCode, const std::string& name,
                              const std::string& address)
{
    ServerConfigStruct config;
    config.base.cmsId = static_cast<int>(spm.GetID());
    config.base.serverId = serverId;
    config.base.serverType = typeCode;
    config.base.name = name;
    config.base.address = address;
    return config;
}

// The current central server; logs `message` when there is none.
std::shared_ptr<CSPM> CurrentSPM(const char* message)
{
    // Asked anew on every call, so each conversion uses whichever central server is current at
    // that moment.
    std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm)
        PLINTH_LOG_ERROR(kRemoteTemplate2LocalDevicesLogger, "%s", message);
    return spm;
}

} // namespace

// No net entry is chosen here: the login parameters are passed whole, and the current central
// server supplies only its ID.
void CRemoteTemplate2Local::Transformation(std::shared_ptr<CEncDevice>& pLocal,
                                           const rpc_protobuf::SPMEncodeDevice& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    // Without a current central server nothing is built and pLocal stays empty; every server
    // overload below follows the same rule.
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert EncDevices, bacause get current spm failed.");
    if (!spm)
        return;
    // The record's ID is cast to unsigned, and the three zeros are passed as literals for every
    // device.
    pLocal = std::make_shared<CEncDevice>(static_cast<int>(spm->GetID()), static_cast<unsigned>(record.m_nId),
                                          record.m_strName, record.m_stLoginParam, record.m_strSerialNo,
                                          record.m_nAnalogStartChannel, record.m_nDigitalStartChannel, 0, 0, 0,
                                          record.m_nStartStatus, record.m_nAnalogAlarmInCount,
                                          record.m_nIPAlarmInCount);
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CPESServer>& pLocal,
                                           const rpc_protobuf::SPMPESServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert PESServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CPESServer::NetInfo> infos;
    // The console's net zone decides which entry supplies the main address and ports; every entry
    // still reaches infos.
    const rpc_protobuf::SPMPESServerNet net =
        ChooseNet(record.m_vecNets, spm->GetNetZoneId(), infos, [](const auto& from, CPESServer::NetInfo& to) {
            to.controlPort = Port16(from.m_nControlPort);
            to.commandPort = Port16(from.m_nCommandPort);
        });
    ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::ParkEventServer, record.m_strName, net.m_strIp);
    // The command port becomes the config's main port, and the constructor also receives it
    // together with the control port.
    config.port = Port16(net.m_nCommandPort);
    config.indexCode = record.m_strIndexCode;
    config.spareText = record.m_strIndexCode; // the server's key
    pLocal = std::make_shared<CPESServer>(config, std::move(infos), Port16(net.m_nControlPort),
                                          Port16(net.m_nCommandPort));
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CStreamMediaServer>& pLocal,
                                           const rpc_protobuf::SPMStreamMediaServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm =
        CurrentSPM("Failed to insert StreamMediaServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CStreamMediaServer::NetInfo> infos;
    // Only the RTSP and SNMP agent ports of the chosen entry reach the constructor; the config
    // port is kept only in infos.
    const rpc_protobuf::SPMStreamMediaServerNet net = ChooseNet(
        record.m_vecNets, spm->GetNetZoneId(), infos, [](const auto& from, CStreamMediaServer::NetInfo& to) {
            to.configPort = Port16(from.m_nConfigPort);
            to.rtspPort = Port16(from.m_nRtspPort);
            to.snmpAgentPort = Port16(from.m_nSnmpAgentPort);
        });
    // Kept const because this overload adds nothing to the config after BaseConfig; the password
    // goes to the constructor instead.
    const ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::StreamMediaServer, record.m_strName, net.m_strIp);
    pLocal = std::make_shared<CStreamMediaServer>(config, std::move(infos), Port16(net.m_nRtspPort),
                                                  Port16(net.m_nSnmpAgentPort), record.m_strPassword);
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CCVRServer>& pLocal,
                                           const rpc_protobuf::SPMCVRServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert CVRServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CCVRServer::NetInfo> infos;
    const rpc_protobuf::SPMCVRServerNet net =
        ChooseNet(record.m_vecNets, spm->GetNetZoneId(), infos,
                  [](const auto& from, CCVRServer::NetInfo& to) { to.port = Port16(from.m_nPort); });
    ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::CVRServer, record.m_strName, net.m_strIp);
    // The CVR entry carries a single port, which becomes the config's main port alongside the
    // record's user name and password.
    config.port = Port16(net.m_nPort);
    config.userName = record.m_strUserName;
    config.password = record.m_strPassword;
    config.indexCode = record.m_strIndexCode;
    pLocal = std::make_shared<CCVRServer>(config, std::move(infos));
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CNVRServer>& pLocal,
                                           const rpc_protobuf::SPMNVRServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert NVRServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CNVRServer::NetInfo> infos;
    const rpc_protobuf::SPMNVRServerNet net =
        ChooseNet(record.m_vecNets, spm->GetNetZoneId(), infos, [](const auto& from, CNVRServer::NetInfo& to) {
            to.port = Port16(from.m_nPort);
            to.controlPort = Port16(from.m_nControlPort);
        });
    ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::NVRServer, record.m_strName, net.m_strIp);
    config.port = Port16(net.m_nPort);
    // The NVR's own port is the main port, and its control port is stored as the second port.
    config.secondPort = Port16(net.m_nControlPort);
    config.userName = record.m_strUserName;
    config.password = record.m_strPassword;
    config.indexCode = record.m_strIndexCode;
    pLocal = std::make_shared<CNVRServer>(config, std::move(infos));
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CStorageServer>& pLocal,
                                           const rpc_protobuf::SPMStorageServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert StorageServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CStorageServer::NetInfo> infos;
    const rpc_protobuf::SPMStorageServerNet net = ChooseNet(
        record.m_vecNets, spm->GetNetZoneId(), infos, [](const auto& from, CStorageServer::NetInfo& to) {
            to.controlPort = Port16(from.m_nControlPort);
            to.httpPort = Port16(from.m_nHttpPort);
            to.rtspPort = Port16(from.m_nRtspPort);
            to.snmpPort = Port16(from.m_nSnmpPort);
        });
    ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::StorageServer, record.m_strName, net.m_strIp);
    config.indexCode = record.m_strIndexCode;
    // The storage server's RTSP and HTTP ports go to the constructor; its control and SNMP ports
    // are kept only in infos.
    pLocal = std::make_shared<CStorageServer>(config, std::move(infos), Port16(net.m_nRtspPort),
                                              Port16(net.m_nHttpPort));
}

void CRemoteTemplate2Local::Transformation(std::shared_ptr<CEventServer>& pLocal,
                                           const rpc_protobuf::SPMEventServer& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    const std::shared_ptr<CSPM> spm = CurrentSPM("Failed to insert EventServer, bacause get current spm failed.");
    if (!spm)
        return;
    std::vector<CEventServer::NetInfo> infos;
    const rpc_protobuf::SPMEventServerNet net = ChooseNet(
        record.m_vecNets, spm->GetNetZoneId(), infos, [](const auto& from, CEventServer::NetInfo& to) {
            to.httpPort = Port16(from.m_nHttpPort);
            to.dataPort = Port16(from.m_nDataPort);
            to.snmpPort = Port16(from.m_nSnmpPort);
        });
    ServerConfigStruct config =
        BaseConfig(*spm, record.m_nId, tessel::Device::EventServer, record.m_strName, net.m_strIp);
    config.indexCode = record.m_strIndexCode;
    // Only the data port of the chosen entry is passed on; the HTTP and SNMP ports stay in infos.
    pLocal = std::make_shared<CEventServer>(config, std::move(infos), Port16(net.m_nDataPort));
}

// Unlike the server overloads, an event needs no current central server, so this overload never
// leaves pLocal empty for want of one.
void CRemoteTemplate2Local::Transformation(std::shared_ptr<CParkEvent>& pLocal, const rpc_protobuf::SPMEvent& record)
{
    (void)PLINTH_ASSERT(!pLocal.get());
    ParkEventStruct event;
    event.eventKey = record.m_strId;
    event.eventName = record.m_strName;
    event.eventType = record.m_nEventType;
    // Fixed at 6 for every event built here; it is not taken from the record.
    event.sourceKind = 6;
    event.level = record.m_nLevel;
    event.sourceId = record.m_strSource;
    event.flag = record.m_bSpare;
    event.soundText = record.m_strSoundText;
    event.noImagePopup = record.m_bImagePopupOff;
    // The record's processing flag is stored as processLevelOne without change.
    event.processLevelOne = record.m_bNeedsProcessing;
    pLocal = std::make_shared<CParkEvent>(event);
}

} // namespace ParkingLot
