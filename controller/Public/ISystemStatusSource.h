#pragma once

#include <zrt/Cpu.h>
#include <zrt/Net.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// Where the system status monitor takes its clock and its samples from: the
// portable runtime and the base library, or a test's figures.
class ISystemStatusSource {
public:
    virtual ~ISystemStatusSource() = default;

    virtual int GetCPUNumber() = 0;
    // Fills count records; false when the counters cannot be read.
    virtual bool GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count) = 0;
    // The process's page-file use, in bytes.
    virtual std::uint64_t GetProcessPagefileUsage() = 0;
    // The interface indexes of the network adapters, in the runtime's order;
    // false when they cannot be listed.
    virtual bool GetAdapterIndexes(std::vector<unsigned int>& indexes) = 0;
    // Fills the counters of the adapter data.index; false on failure.
    virtual bool GetNetWorkFlowData(ZRT_NetWorkFlowData& data) = 0;
    virtual unsigned int GetTimeTick() = 0;
    // Free space of the file system holding path (an existing folder);
    // false when the query fails.
    virtual bool GetDriveFreeSpace(const std::string& path, std::uint64_t& freeBytes) = 0;
    virtual void Sleep(unsigned int milliseconds) = 0;
};

} // namespace ParkingLot
