/*
 * Wraps one physical alarm input as a logical one. The constructor takes the input's id as its
 * own, keeps the area's stream media server id and registers with the input as an observer.
 * Detach, which the destructor also runs, leaves that list once, guarded by the atomic attached
 * flag. The getters forward to the physical input and fall back to fixed values when it is empty.
 * Notifications of kinds 0 to 3 are sent on to the alarm input's own observers with its id.
 */
#include "logical/LogicalResource/AlarmInput.h"

#include "logical/LogicalResource/Area.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"

template class tessel::CDeviceElementImpl<std::shared_ptr<ParkingLot::CPhysiAlarmInput>>;

namespace ParkingLot {
namespace {

unsigned IdOf(const std::shared_ptr<CPhysiAlarmInput>& input)
{
    // An empty input gives -1 cast to unsigned, which is UINT_MAX.
    return input ? input->GetID() : static_cast<unsigned>(-1);
}

} // namespace

CAlarmInput::CAlarmInput(std::shared_ptr<CPhysiAlarmInput> input, std::shared_ptr<CArea> area)
    : CEntity<unsigned>(IdOf(input)),
      CAreaElement(area),
      tessel::CDeviceElementImpl<std::shared_ptr<CPhysiAlarmInput>>(input),
      m_srPhysiAlarmInput(std::move(input)),
      m_nSMSId(area ? area->GetSMSId() : -1)
{
    // If AddObserver fails, m_bAttached stays false, so Detach will not try to remove it later.
    if (m_srPhysiAlarmInput)
        m_bAttached = m_srPhysiAlarmInput->AddObserver(this);
}

CAlarmInput::~CAlarmInput()
{
    // An alarm input dropped without Detach must not stay in its input's list.
    Detach();
}

tessel::AlarmInputStruct CAlarmInput::GetAlarmInputStruct() const
{
    tessel::AlarmInputStruct record;
    if (!IsValid() || !m_srPhysiAlarmInput)
        return record;
    record.area = CAreaElement::GetAreaStruct();
    record.physi = m_srPhysiAlarmInput->GetPhysiAlarmInputStruct();
    record.alarmInputId = static_cast<int>(GetID());
    record.name = m_srPhysiAlarmInput->GetName();
    return record;
}

int CAlarmInput::GetChannelNo() const
{
    return m_srPhysiAlarmInput ? m_srPhysiAlarmInput->GetChannelNo() : -1;
}

std::string CAlarmInput::GetName() const
{
    return m_srPhysiAlarmInput ? m_srPhysiAlarmInput->GetName() : std::string();
}

int CAlarmInput::GetFirstValue() const
{
    // With no physical input, the first and status values fall back to 1, while the last value
    // falls back to -1.
    return m_srPhysiAlarmInput ? m_srPhysiAlarmInput->GetFirstValue() : 1;
}

bool CAlarmInput::IsOnline() const
{
    return m_srPhysiAlarmInput && m_srPhysiAlarmInput->IsOnline();
}

int CAlarmInput::GetStatusValue() const
{
    return m_srPhysiAlarmInput ? m_srPhysiAlarmInput->GetStatusValue() : 1;
}

int CAlarmInput::GetLastValue() const
{
    return m_srPhysiAlarmInput ? m_srPhysiAlarmInput->GetLastValue() : -1;
}

void CAlarmInput::Detach()
{
    // The exchange makes removal happen at most once, even when the manager's Remove calls Detach
    // and the destructor calls it again.
    if (m_srPhysiAlarmInput && m_bAttached.exchange(false))
        m_srPhysiAlarmInput->RemoveObserverAndWait(this);
}

void CAlarmInput::OnPhysiAlarmInputNotify(const tessel::IPhysiAlarmInputObserver::Param& param)
{
    if (param.kind < 0 || param.kind > 3)
        return;
    tessel::IAlarmInputObserver::Param inputParam;
    inputParam.alarmInputId = static_cast<int>(GetID());
    inputParam.kind = param.kind;
    NotifyObservers(&tessel::IAlarmInputObserver::OnAlarmInputNotify, inputParam);
}

} // namespace ParkingLot
