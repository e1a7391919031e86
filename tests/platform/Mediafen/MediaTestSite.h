#pragma once

// A small simulated site with video for the rendering libraries' tests: its
// peers on loopback, recordings in the third stream's size, the libraries
// initialised with the site's interfaces, short waits, and the program
// folder (saved pictures and videos) in a temporary folder.

#include <TestSupport/TempProgramFolder.h>

#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/tessel/SiteTessel.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lwtest {

class MediaTestSite {
public:
    // A site of one car park-less encoder with `cameras` cameras (all in an
    // area with a stream media server), an NVR, a CVR and a storage server
    // recording some of them.
    explicit MediaTestSite(int cameras = 4);
    ~MediaTestSite();

    sitesim::CWholeSite& Site() { return *m_site; }
    sitesim::CMediaHub& Hub() { return *m_site->Media(); }
    sitesim::CSiteTessel& Tessel() { return *m_tessel; }
    tessel::ICamera* Camera(int id) { return m_tessel->Camera(id); }
    const sitesim::SiteDescription& Description() const { return m_site->Site(); }
    std::string Folder() const { return m_home.path(); }

    // Requests the hub recorded of that kind ("live", "playback", ...).
    std::vector<sitesim::MediaRequest> Requests(const std::string& what) const;

private:
    TempProgramFolder m_home;
    std::unique_ptr<sitesim::CWholeSite> m_site;
    std::unique_ptr<sitesim::CSiteTessel> m_tessel;
};

// Collects notifications of any kind of record, in order, across threads.
template <class Record>
class Collector {
public:
    void Add(const Record& record)
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_records.push_back(record);
        }
        m_cv.notify_all();
    }
    std::vector<Record> Records() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_records;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_records.clear();
    }
    // Waits for a record matching `pred` (also among those already there);
    // Qt events are handled meanwhile.
    bool WaitFor(const std::function<bool(const Record&)>& pred,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10), Record* found = nullptr) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    std::vector<Record> m_records;
};

bool WaitUntilWithEvents(const std::function<bool()>& pred, std::chrono::milliseconds timeout);

template <class Record>
bool Collector<Record>::WaitFor(const std::function<bool(const Record&)>& pred, std::chrono::milliseconds timeout,
                                Record* found) const
{
    return WaitUntilWithEvents(
        [&] {
            std::lock_guard<std::mutex> guard(m_mutex);
            for (const Record& record : m_records)
                if (pred(record)) {
                    if (found)
                        *found = record;
                    return true;
                }
            return false;
        },
        timeout);
}

} // namespace lwtest
