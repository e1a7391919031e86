#pragma once

#include <QObject>

#include <string>

namespace ParkingLot {

// The client-wide controller's operation-log part. In this form it receives
// the screens' operation-log entries and keeps none: the log manager that
// saves them on the central server comes with the log searches.
class CLocalLogController : public QObject {
    Q_OBJECT

public:
    explicit CLocalLogController(QObject* parent = nullptr);
    ~CLocalLogController() override;

    // Log type and the four texts: log id, element id, element name, text.
    virtual void WriteOperateLog(int logType, const std::string& text1, const std::string& text2,
                                 const std::string& text3, const std::string& text4);
};

} // namespace ParkingLot
