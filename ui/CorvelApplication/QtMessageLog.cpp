#include "ui/CorvelApplication/QtMessageLog.h"

#include <Plinth/Log.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace ParkingLot {

namespace {

const char kLogger[] = "Qt";

void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    // Qt's own messages carry no source position in a release build of Qt.
    const char* file = context.file ? context.file : "";
    const char* function = context.function ? context.function : "";
    Plinth::LogLevel level = Plinth::LogLevel::Info;
    switch (type) {
    case QtDebugMsg: // the program's own debug texts belong in the log too
    case QtInfoMsg:
        level = Plinth::LogLevel::Info;
        break;
    case QtWarningMsg:
        level = Plinth::LogLevel::Warn;
        break;
    case QtCriticalMsg:
        level = Plinth::LogLevel::Error;
        break;
    case QtFatalMsg:
        level = Plinth::LogLevel::Fatal;
        break;
    }
    Plinth::details::CLog::Instance().Log(level, kLogger, file, function, context.line, "%s", text.constData());
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void InstallQtMessageLog()
{
    qInstallMessageHandler(&LogQtMessage);
}

} // namespace ParkingLot
