#pragma once

#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcher.h"
#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcherObserver.h"

#include <QObject>

#include <vector>

namespace ParkingLot {

// The plate-record searcher behind a GUI-thread object: starts and stops a
// search and turns its end into SignalSearchFinished.
class CPLSearchControllor : public QObject, public CLPRLogSearcherObserver {
    Q_OBJECT

public:
    explicit CPLSearchControllor(QObject* parent = nullptr);
    // Stops listening, then waits for the searcher's thread.
    ~CPLSearchControllor() override;

    // False leaves the searcher's last error set.
    bool StartSearch(const PLLogQueryStruct& condition);
    // Replaces the list's content with the last result; always true.
    bool GetSearchResult(std::vector<PLLogStruct>& rows, int& total, int& page) const;
    void StopSearch();

    // The searcher's thread.
    void OnLPRLogSearcherState(const Param& param) override;

Q_SIGNALS:
    // code 0 on success.
    void SignalSearchFinished(int module, int code);
    void SignalPLLogSearcherStateChanged(ParkingLot::CLPRLogSearcherObserver::Param param);

private Q_SLOTS:
    void OnPLSearcherStateChanged(ParkingLot::CLPRLogSearcherObserver::Param param);

private:
    CLPRLogSearcher m_searcher;
};

} // namespace ParkingLot
