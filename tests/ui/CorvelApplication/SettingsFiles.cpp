/*
 * Builds, writes and reads back the XML settings files that the UI tests load into the client
 * configuration. SettingsXml assembles a ClientConfig document through CGenericDS and returns its
 * serialised bytes, and WriteBytes puts those bytes on disk. ReadBytes, ValueIn and VersionIn read
 * a file back for checks, and they report a file that cannot be opened or loaded as an empty or
 * null result rather than as a test failure.
 */
#include "SettingsFiles.h"

#include <CorvelGUIToolkit/GenericDS.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lwtest {

QByteArray SettingsXml(const QString& version, const QList<QPair<QString, QString>>& values)
{
    CorvelGUIToolkit::CGenericDS doc;
    doc.CreateXML("ClientConfig");
    // Only a null version drops the attribute; an empty but non-null string still writes Version.
    if (!version.isNull())
        doc.SetAttribute("Version", version);
    for (const auto& value : values) {
        CorvelGUIToolkit::CGenericDS element = doc.AddChild(value.first);
        if (!value.second.isNull())
            element.AddChild("Value").SetValue(value.second);
    }
    return doc.ToXMLData();
}

void WriteBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion here returns from this helper only; the calling test keeps running with
    // the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ValueIn(const QString& path, const QString& name)
{
    CorvelGUIToolkit::CGenericDS doc;
    if (!doc.LoadXML(path))
        return QString();
    const CorvelGUIToolkit::CGenericDS value = doc.GetChildByName(name).GetChildByName("Value");
    if (value.IsNull())
        return QString();
    // Present but empty reads as "", not as null.
    return value.GetValue().isNull() ? QStringLiteral("") : value.GetValue();
}

QString VersionIn(const QString& path)
{
    CorvelGUIToolkit::CGenericDS doc;
    return doc.LoadXML(path) ? doc.GetAttribute("Version") : QString();
}

} // namespace lwtest
