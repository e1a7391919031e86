/*
 * Three page subclasses let a host test choose whether each page reports busy and see which pages
 * the host stopped. A test sets the public busy flag. The host's stop call appends the page's word
 * to a QStringList the test owns, then clears the flag so the page reads idle afterwards. When the
 * pages share one log, it records the order of the stop calls, so the log must outlive every page
 * that writes to it.
 */
#pragma once

// Pages of the module host that record what the host asks of them.
#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"
#include "ui/ParkingLot/Public/WorkWidget.h"

#include <QStringList>

namespace lwtest {

// Stands for the vehicle tracking page, which the program installs.
class BusyTracking : public ParkingLot::CWorkWidget {
public:
    BusyTracking(QWidget* parent, QStringList* log) : CWorkWidget(parent), m_log(log) {}
    bool IsVideoBusy() const override { return busy; }
    void StopVideos() override
    {
        *m_log << QStringLiteral("tracking");
        busy = false;
    }
    bool busy = false;

private:
    QStringList* m_log;
};

class BusySearch : public ParkingLot::CPLSearchWidget {
public:
    BusySearch(QWidget* parent, QStringList* log) : CPLSearchWidget(parent), m_log(log) {}
    bool IsDetailBusy() const override { return busy; }
    void StopDetail() override
    {
        *m_log << QStringLiteral("search");
        busy = false;
    }
    bool busy = false;

private:
    QStringList* m_log;
};

class BusyHealth : public ParkingLot::CStatusDetectionWidget {
public:
    BusyHealth(QWidget* parent, QStringList* log) : CStatusDetectionWidget(parent), m_log(log) {}
    bool IsVideoBusy() const override { return busy; }
    void StopVideos() override
    {
        *m_log << QStringLiteral("health");
        busy = false;
    }
    bool busy = false;

private:
    QStringList* m_log;
};

} // namespace lwtest
