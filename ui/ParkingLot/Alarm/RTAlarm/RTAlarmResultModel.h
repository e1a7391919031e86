#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

// The columns of the real-time alarm list; the page fills and empties the
// rows through the toolkit model. (The speech voice, and what it needs of
// the platform, lives with the page.)
class CRTAlarmResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CRTAlarmResultModel(QObject* parent = nullptr);
    ~CRTAlarmResultModel() override;
};

} // namespace ParkingLot
