#pragma once

#include <QString>

namespace Platescope {

// One setting of the plug-in's settings file as loaded: its element name
// and the text of its Value child.
class MainViewConfigItem {
public:
    MainViewConfigItem() = default;
    virtual ~MainViewConfigItem() = default;

    QString GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetValue() const { return m_strValue; }
    void SetValue(const QString& value) { m_strValue = value; }

private:
    QString m_strName;
    QString m_strValue;
};

} // namespace Platescope
