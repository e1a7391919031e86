#pragma once

// What the record search page tests share, one per test program and made on
// first use: "admin" logged in to the whole test site (its picture servers
// serve every record's pictures), the site downloaded, the operator's rights,
// the car-parking task executor, and the notices shown since a test began.
// The site's records all lie in today (local time), ten minutes apart, the
// newest at 23:00:00.

#include "FakeUserManager.h"

#include <sitesim/SiteDescription.h>

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class QDialog;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace sitesim {
class CCentralServer;
class CPictureCatalog;
class CWholeSite;
} // namespace sitesim

namespace lwtest {

class CPLSearchPageSite {
public:
    // The site; null (and the test fails) when it could not be set up.
    static CPLSearchPageSite* Get();

    sitesim::CWholeSite& Site();
    sitesim::CCentralServer& Central();
    sitesim::CPictureCatalog& Pictures();
    const sitesim::SiteDescription& Description();
    FakeUserManager& Rights();
    // The current central server's "countries displayed" flag.
    static void SetDisplayCountry(bool display);

    // The requests of one RPC the central server received, parsed.
    template <class T>
    std::vector<T> Received(const std::string& method)
    {
        std::vector<T> out;
        for (const std::shared_ptr<const google::protobuf::Message>& message : Messages(method))
            out.push_back(dynamic_cast<const T&>(*message));
        return out;
    }

    // Before each test: faults, requests and scripted answers forgotten,
    // rights back to the export right.
    void Reset();

private:
    std::vector<std::shared_ptr<const google::protobuf::Message>> Messages(const std::string& method);
};

// Notices at the bottom right of the screen and entries of the event list
// since it was made.
class CPageNotices {
public:
    CPageNotices();
    ~CPageNotices();
    std::string Text() const { return corner.join(QStringLiteral(" | ")).toStdString(); }
    QStringList corner;
    QStringList events;

private:
    std::unique_ptr<QObject> m_pReceiver;
};

// Modal dialogs run for real until what they wait for closes them; a guard
// ends a forgotten one.
int RunModal(QDialog* dialog);

} // namespace lwtest
