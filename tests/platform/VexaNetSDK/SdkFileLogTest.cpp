/*
 * Checks the SDK's file log from start to end. Level 3 makes VNS_SetLogToFile create the folder,
 * and a failed VNS_Login writes its error code to VexaNetSDK.log without the password. Level 0
 * stops any further lines, and level 5 is refused with VNS_ERR_PARAMETER. ReadLog reads the whole
 * file and answers an empty string when it cannot be opened, so two reads compared show whether
 * anything was appended.
 */
#include <VexaNetSDK/VexaNetSDK.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ReadLog(const QString& folder)
{
    QFile file(folder + QStringLiteral("/VexaNetSDK.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(SdkFileLogTest, LevelThreeWritesTheSdksLinesWithoutSecretsAndZeroStops)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log/vexanetsdk"));
    const std::string path = folder.toStdString();
    ASSERT_EQ(VNS_SetLogToFile(3, path.c_str(), VNS_TRUE), VNS_TRUE);
    EXPECT_TRUE(QDir(folder).exists());

    ASSERT_EQ(VNS_Init(), VNS_TRUE);
    VNS_DEVICE_INFO info{};
    // Nothing listens on port 1: the log-in fails and the error is logged.
    EXPECT_EQ(VNS_Login("127.0.0.1", 1, "admin", "Secret-Pass1", &info), -1);
    const QString written = ReadLog(folder);
    EXPECT_TRUE(written.contains(QStringLiteral("error %1").arg(VNS_GetLastError()))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Secret-Pass1")));

    ASSERT_EQ(VNS_SetLogToFile(0, path.c_str(), VNS_TRUE), VNS_TRUE);
    const QString stopped = ReadLog(folder);
    // VNS_Logout of an unknown handle fails, and after level 0 it must leave the log exactly as it
    // was read just before.
    EXPECT_EQ(VNS_Logout(12345), VNS_FALSE);
    EXPECT_EQ(ReadLog(folder), stopped);
    VNS_Cleanup();

    EXPECT_EQ(VNS_SetLogToFile(5, path.c_str(), VNS_TRUE), VNS_FALSE);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PARAMETER));
}
