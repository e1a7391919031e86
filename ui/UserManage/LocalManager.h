#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QHostInfo>
#include <QObject>
#include <QString>

namespace ParkingLot {

// This computer's IPv4 address, looked up once in the background from its
// host name. GUI thread.
class CLocalManager : public QObject, public CorvelGUIToolkit::CUiSingleton<CLocalManager> {
    Q_OBJECT
    friend class CorvelGUIToolkit::CUiSingleton<CLocalManager>;
    CLocalManager();

public:
    ~CLocalManager() override;

    // Waits (handling events) until the look-up has answered; empty when the
    // host has no IPv4 address.
    QString GetLocalIP();
    bool IsLookUpFinished() const { return m_bLookUpFinished; }

private Q_SLOTS:
    void OnLookUpHost(const QHostInfo& info);

private:
    QString m_strLocalIP;
    bool m_bLookUpFinished = false;
};

} // namespace ParkingLot
