#pragma once

#include <zrt/Export.h>

#include <cstdint>

// A numeric IPv4 or IPv6 address.
struct ZRT_IpAddress {
    int family;               // 4 or 6
    unsigned char bytes[16];  // network order; IPv4 uses the first 4
};

// Parses a numeric address ("192.168.1.10", "fe80::1"): 0, or -1 when the
// text is not a numeric address (a host name, say). pAddress may be null.
ZRT_API int ZRT_InetPton(const char* text, ZRT_IpAddress* pAddress);

// One network adapter of the host (loopback excluded).
struct ZRT_AdapterInfo {
    ZRT_AdapterInfo* pNext;  // next adapter, null after the last
    unsigned int index;      // the system's interface index
    char name[64];           // interface name, e.g. "eth0"
};

// The adapters in ascending index order into *ppList (null when there are
// none): 0, or -1 on failure. Free the list with ZRT_FreeAdapterInfo.
ZRT_API int ZRT_GetAdapterInfo(ZRT_AdapterInfo** ppList);
ZRT_API void ZRT_FreeAdapterInfo(ZRT_AdapterInfo* pList);

// Traffic counters of one adapter; index is set by the caller.
struct ZRT_NetWorkFlowData {
    unsigned int index;      // in: interface index (ZRT_AdapterInfo::index)
    uint64_t linkSpeed;      // out: bits per second, 0 when unknown
    uint64_t bytesReceived;  // out: since the adapter came up
    uint64_t bytesSent;      // out
};

// Fills the counters of the adapter pData->index: 0, or -1 (unknown index,
// counters unreadable).
ZRT_API int ZRT_GetNetWorkFlowData(ZRT_NetWorkFlowData* pData);
