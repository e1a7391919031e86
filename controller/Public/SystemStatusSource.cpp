/*
 * Implements the measuring source over the platform library and the utility helpers. Each call
 * forwards to one of them and turns a zero status into true. The constructor initializes the
 * platform library before any query is made.
 */
#include "controller/Public/SystemStatusSource.h"

#include <Plinth/DiskDriveUtil.h>
#include <Plinth/MemoryUtil.h>
#include <zrt/System.h>

namespace ParkingLot {

CSystemStatusSource::CSystemStatusSource()
{
    ZRT_Init();
}

CSystemStatusSource::~CSystemStatusSource() = default;

int CSystemStatusSource::GetCPUNumber()
{
    return ZRT_GetCPUNumber();
}

bool CSystemStatusSource::GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count)
{
    return ZRT_GetCPUPerformance(pInfo, count) == 0;
}

std::uint64_t CSystemStatusSource::GetProcessPagefileUsage()
{
    return Plinth::MemoryUtil::GetProcessPagefileUsage();
}

bool CSystemStatusSource::GetAdapterIndexes(std::vector<unsigned int>& indexes)
{
    // The vector is emptied first, so on failure the caller gets no stale indexes.
    indexes.clear();
    ZRT_AdapterInfo* list = nullptr;
    if (ZRT_GetAdapterInfo(&list) != 0)
        return false;
    // The indexes are copied from the library's linked list before the list is freed.
    for (const ZRT_AdapterInfo* adapter = list; adapter; adapter = adapter->pNext)
        indexes.push_back(adapter->index);
    ZRT_FreeAdapterInfo(list);
    return true;
}

bool CSystemStatusSource::GetNetWorkFlowData(ZRT_NetWorkFlowData& data)
{
    return ZRT_GetNetWorkFlowData(&data) == 0;
}

unsigned int CSystemStatusSource::GetTimeTick()
{
    return ZRT_GetTimeTick();
}

bool CSystemStatusSource::GetDriveFreeSpace(const std::string& path, std::uint64_t& freeBytes)
{
    std::uint64_t total = 0;
    // The total drive size reported with the free space is discarded.
    return Plinth::DiskDriveUtil::GetLocalDriveSpace(path, total, freeBytes) == 0;
}

void CSystemStatusSource::Sleep(unsigned int milliseconds)
{
    ZRT_Sleep(milliseconds);
}

} // namespace ParkingLot
