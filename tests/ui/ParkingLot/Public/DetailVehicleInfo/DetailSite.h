#pragma once

// The site the detail tests correct plates against, set up once for the
// executable: an operator logged in at the test central server, a park event
// server of the site that checks that session, car park "lot-1" ("Car park
// 1") served by it and "lot-2" served by none, the car-parking task executor,
// and the client controllers with a recording operation log.

#include "controller/LocalLogController/LocalLogController.h"

#include <sitesim/CentralServer.h>
#include <sitesim/pes/ParkEventServer.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QWidget;

namespace lwtest {

extern const char* const kLotWithPES;    // "lot-1"
extern const char* const kLotWithoutPES; // "lot-2"

class CRecordingLogController : public ParkingLot::CLocalLogController {
public:
    struct Entry {
        int type;
        std::string logId, elementId, elementName, text;
    };
    void WriteOperateLog(int logType, const std::string& logId, const std::string& elementId,
                         const std::string& elementName, const std::string& text) override
    {
        entries.push_back({logType, logId, elementId, elementName, text});
    }
    std::vector<Entry> entries;
};

struct DetailSite {
    static sitesim::CCentralServer& Central();
    static sitesim::CParkEventServer& Pes();
    static CRecordingLogController& Log();
    static int UserId();
    static std::string UserName();
    // Before each test: the park event server logged in, requests, faults,
    // corrections' log and notices forgotten.
    static void Reset();
};

// The notices at the bottom right of the screen and the event list.
class CNotices {
public:
    CNotices();
    ~CNotices();
    QStringList corner;
    QStringList events;

private:
    QObject* m_pReceiver;
};

} // namespace lwtest
