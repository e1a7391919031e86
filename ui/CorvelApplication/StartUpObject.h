#pragma once

#include <QObject>

namespace ParkingLot {

// The log-in stage of start-up: the log-in dialog, or the automatic log-in.
class CStartUpObject : public QObject {
    Q_OBJECT

public:
    explicit CStartUpObject(QObject* parent = nullptr);
    ~CStartUpObject() override;

    // True when an operator is logged in.
    bool ShowLogin();
};

} // namespace ParkingLot
