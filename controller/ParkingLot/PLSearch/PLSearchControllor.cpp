/*
 * Puts the plate-record searcher behind a GUI-thread object. The searcher's thread calls
 * OnLPRLogSearcherState, which re-emits the notice as SignalPLLogSearcherStateChanged. The slot
 * connected in the constructor turns the end states into SignalSearchFinished, after which callers
 * fetch the rows with GetSearchResult.
 */
#include "controller/ParkingLot/PLSearch/PLSearchControllor.h"

namespace ParkingLot {

CPLSearchControllor::CPLSearchControllor(QObject* parent) : QObject(parent)
{
    RegisterLPRLogSearcherParamMetaType();
    m_searcher.AddObserver(this);
    // This is an automatic connection, so a signal emitted on the searcher's thread is delivered
    // queued to this object's thread, which needs the meta-type registered above.
    connect(this, &CPLSearchControllor::SignalPLLogSearcherStateChanged, this,
            &CPLSearchControllor::OnPLSearcherStateChanged);
}

CPLSearchControllor::~CPLSearchControllor()
{
    m_searcher.RemoveObserverAndWait(this);
}

bool CPLSearchControllor::StartSearch(const PLLogQueryStruct& condition)
{
    return m_searcher.StartSearch(condition);
}

bool CPLSearchControllor::GetSearchResult(std::vector<PLLogStruct>& rows, int& total, int& page) const
{
    rows.clear();
    // The searcher writes total and page through pointers; rows is emptied first, so nothing stale
    // remains whatever the searcher adds.
    m_searcher.GetSearchResult(rows, &total, &page);
    return true;
}

void CPLSearchControllor::StopSearch()
{
    m_searcher.StopSearch();
}

void CPLSearchControllor::OnLPRLogSearcherState(const Param& param)
{
    Q_EMIT SignalPLLogSearcherStateChanged(param);
}

void CPLSearchControllor::OnPLSearcherStateChanged(CLPRLogSearcherObserver::Param param)
{
    // Only the end counts; the start notices (0, 3) are not ends.
    if (param.nState == 1 || param.nState == 2)
        Q_EMIT SignalSearchFinished(param.nModule, param.nResult);
}

} // namespace ParkingLot
