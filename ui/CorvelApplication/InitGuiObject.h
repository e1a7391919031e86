#pragma once

#include <QObject>

namespace ParkingLot {

// The GUI stage: the main window's managers and the system status monitor's
// thread; its undo also deletes the client-wide controller.
class CInitGuiObject : public QObject {
    Q_OBJECT

public:
    explicit CInitGuiObject(QObject* parent = nullptr);
    ~CInitGuiObject() override;

    bool Init();
    bool UnInit();
    bool IsStarted() const { return m_bStarted; }

private:
    bool m_bStarted = false;
};

} // namespace ParkingLot
