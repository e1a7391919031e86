#pragma once

#include <QString>

namespace ParkingLot {

// One cached setting of the client settings file.
class CClientConfig {
public:
    CClientConfig(const QString& name, const QString& value)
        : m_strName(name)
        , m_strValue(value)
    {
    }

    QString GetName() const { return m_strName; }
    QString GetValue() const { return m_strValue; }
    void SetValue(const QString& value) { m_strValue = value; }

private:
    QString m_strName;
    QString m_strValue;
};

} // namespace ParkingLot
