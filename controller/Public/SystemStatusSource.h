#pragma once

#include "controller/Public/ISystemStatusSource.h"

namespace ParkingLot {

// The machine's own figures: processor and network counters from the
// portable runtime, memory and drive space from the base library.
class CSystemStatusSource : public ISystemStatusSource {
public:
    CSystemStatusSource();
    ~CSystemStatusSource() override;

    int GetCPUNumber() override;
    bool GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count) override;
    std::uint64_t GetProcessPagefileUsage() override;
    bool GetAdapterIndexes(std::vector<unsigned int>& indexes) override;
    bool GetNetWorkFlowData(ZRT_NetWorkFlowData& data) override;
    unsigned int GetTimeTick() override;
    bool GetDriveFreeSpace(const std::string& path, std::uint64_t& freeBytes) override;
    void Sleep(unsigned int milliseconds) override;
};

} // namespace ParkingLot
