#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace lwtest {

// A settings file: root "ClientConfig" with `version` (no attribute when null)
// and one element per (name, value); a null value gives an element without Value.
QByteArray SettingsXml(const QString& version, const QList<QPair<QString, QString>>& values);
void WriteBytes(const QString& path, const QByteArray& data);
QByteArray ReadBytes(const QString& path);
// The Value of the first element of that name (null when absent), and the root's Version.
QString ValueIn(const QString& path, const QString& name);
QString VersionIn(const QString& path);

} // namespace lwtest
