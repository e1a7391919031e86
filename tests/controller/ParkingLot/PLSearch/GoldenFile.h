#pragma once

// Golden CSV files: compared byte for byte; LW_UPDATE_GOLDEN=1 rewrites them
// from what the test produced.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace lwtest {

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void ExpectGolden(const QByteArray& actual, const QString& name)
{
    const QString path = QStringLiteral(LW_GOLDEN_DIR "/") + name;
    if (qEnvironmentVariableIntValue("LW_UPDATE_GOLDEN") == 1) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual);
        return;
    }
    const QByteArray expected = ReadAll(path);
    ASSERT_FALSE(expected.isEmpty()) << "no golden file " << path.toStdString();
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << name.toStdString();
}

// The one file of the folder whose name starts with `prefix`.
inline QString OnlyFile(const QString& folder, const QString& prefix)
{
    const QStringList names = QDir(folder).entryList({prefix + QStringLiteral("*")}, QDir::Files);
    return names.size() == 1 ? QDir(folder).filePath(names.front()) : QString();
}

} // namespace lwtest
