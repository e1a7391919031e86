#pragma once

namespace ParkingLot {

// The dashboard overview of one central server, as the status page shows it.
struct StatusOverviewStruct {
    int nSpmStatus = 0; // 0 normal, 1 exception, 2 warning
    int nPesNormal = 0;
    int nPesException = 0;
    int nPesWarning = 0;
    int nSmsNormal = 0;
    int nSmsException = 0;
    int nSmsWarning = 0;
    int nSsNormal = 0;
    int nSsException = 0;
    int nSsWarning = 0;
    int nCvrNormal = 0;
    int nCvrException = 0;
    int nCvrWarning = 0;
    int nNvrNormal = 0;
    int nNvrException = 0;
    int nNvrWarning = 0;
    int nOnlineEncodeDevices = 0;
    int nOfflineEncodeDevices = 0;
    int nNormalVideos = 0;
    int nAbnormalVideos = 0;
    int nNoVideoPrograms = 0;
    int nVideoPrograms = 0;
    int nOnlineCameras = 0;
    int nOfflineCameras = 0;
};

} // namespace ParkingLot
