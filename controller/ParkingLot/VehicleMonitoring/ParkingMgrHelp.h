#pragma once

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

#include <memory>
#include <string>

class QWidget;

namespace ParkingLot {

class CEntrance;

// The screens' one way to the lanes and the car park of the gateway the
// operator works at (the parking manager's current entrance pair). Every
// answer is read fresh; a failure shows "Incorrect parameter." (with a parent
// at the bottom right of the screen and in the event list, without one in the
// event list only) and writes a log line. GUI thread. The page creates the
// object; the operations keep no state, so callers before the page exists
// get the same answers by calling them directly.
class CParkingMgrHelp : public QObject, public CorvelGUIToolkit::CObjectSingleton<CParkingMgrHelp> {
    Q_OBJECT

public:
    explicit CParkingMgrHelp(QObject* parent = nullptr);
    ~CParkingMgrHelp() override;

    // The current pair's entry lane (orientation 0) or exit lane (1); false,
    // `entrance` empty, when there is none. No current pair and other
    // orientations fail without notice or log line.
    static bool GetCurEntrace(std::shared_ptr<CEntrance>& entrance, int nInOutOritation, QWidget* parent);
    // The name of the car park of the current pair's lanes; false, `name`
    // empty, when there is no lane or the car park is unknown.
    static bool GetCurParkingLotName(std::string& name, QWidget* parent);

private:
    static void ReportIncorrectParameter(QWidget* parent);
};

} // namespace ParkingLot
