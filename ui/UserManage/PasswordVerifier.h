#pragma once

#include <QByteArray>
#include <QString>

namespace ParkingLot {

// A salted PBKDF2-HMAC-SHA256 verifier of a password: what the lock screen
// compares with, so that no form keeps the clear password.
class CPasswordVerifier {
public:
    // Kept in memory only, for one session: enough to make a memory dump's
    // verifier costly to search, short enough for the GUI thread.
    static constexpr int kIterations = 20000;

    CPasswordVerifier() = default;
    // A new random salt and the derived key of password.
    static CPasswordVerifier Make(const QString& password);

    bool IsEmpty() const { return m_salt.isEmpty(); }
    // True when password derives the kept key; compared in constant time.
    bool Matches(const QString& password) const;

private:
    static QByteArray Derive(const QString& password, const QByteArray& salt);

    QByteArray m_salt;
    QByteArray m_key;
};

} // namespace ParkingLot
