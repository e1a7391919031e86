#pragma once

#include <CorvelGUIToolkit/MultiPairData.h>

#include <QEvent>

namespace ParkingLot {

// A Qt event carrying key/value pairs. The show-view event has the type
// ShowViewEventType with the view name under ViewNameKey and the plug-in
// name under PluginNameKey.
class CCustomEvent : public QEvent, public CorvelGUIToolkit::CMultiPairData {
public:
    static constexpr int ShowViewEventType = 1102;
    static constexpr int ViewNameKey = 2132;
    static constexpr int PluginNameKey = 2133;

    CCustomEvent();
    explicit CCustomEvent(QEvent::Type type);
    CCustomEvent(const CCustomEvent& other);
    ~CCustomEvent() override;

    // The meta type "CCustomEvent&", registered by the constructors.
    static int MetaTypeId();

private:
    CCustomEvent& operator=(const CCustomEvent&) = delete;
};

} // namespace ParkingLot
