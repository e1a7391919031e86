/*
 * Drives relay boards over serial ports with a nine-byte text command whose relay and state digits
 * are rewritten for each operation. Ports are opened once for the process into a shared map under
 * a mutex, and controllers naming the same port share its handle; nothing in this file closes
 * them. Open and Close write the switch-on command at once and hand a copy of the switch-off
 * command to the pulse thread. Each operation first ends this controller's own pending pulse, so
 * its commands reach the port in order. Init only opens ports and records a fault.
 */
#include "logical/ParkingLot/Ramp/RampSerial.h"

#include "logical/ParkingLot/Ramp/RampData.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Portwain/Portwain.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace ParkingLot {
namespace {

const char* const kRampSerialLogger = "ParkingLot.Ramp";
// Nine bytes with the terminating null, all of them sent; byte 4 holds the relay digit and byte 6
// the state digit.
constexpr char kCommandTemplate[9] = "O(001,0)";
constexpr int kRelayDigit = 4;
constexpr int kStateDigit = 6;

// Ports opened by any serial controller, for the process. Locked: a change
// notice builds throw-away car parks, with their lanes, on the network
// library's thread while the screens use theirs.
std::mutex& PortsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<int, int>& s_mapOpenPort()
{
    static std::map<int, int> ports; // port number -> handle
    return ports;
}

const std::map<int, int>& s_mapBaudIndex()
{
    static const std::map<int, int> indexes = {
        {110, 1},    {300, 2},    {600, 3},    {1200, 4},   {2400, 5},    {4800, 6},    {9600, 7},    {14400, 8},
        {19200, 9},  {38400, 10}, {56000, 11}, {57600, 12}, {115200, 13}, {128000, 14}, {256000, 15},
    };
    return indexes;
}

// The handle of an open port, or -1.
int PortHandle(int nPort)
{
    std::lock_guard<std::mutex> guard(PortsMutex());
    const auto it = s_mapOpenPort().find(nPort);
    // -1 when the port is not in the map; callers take any negative handle as not open.
    return it == s_mapOpenPort().end() ? -1 : it->second;
}

// Opens the port unless open; false when it cannot be opened.
bool EnsurePort(int nPort)
{
    std::lock_guard<std::mutex> guard(PortsMutex());
    // A port already in the map is reused, whichever controller or role opened it.
    if (s_mapOpenPort().count(nPort))
        return true;
    // The library checks the number's range and maps the name to a device.
    char szName[16];
    std::snprintf(szName, sizeof szName, "COM%d", nPort);
    // A negative handle means failure: the error is logged and the port stays out of the map, so a
    // later Init tries again.
    const int handle = SERIAL_PORT_OpenComm(szName, 0, 0);
    if (handle < 0) {
        PLINTH_LOG_INFO(kRampSerialLogger, "[%s] open %s failed, [err: %d]", __PRETTY_FUNCTION__, szName,
                        SERIAL_PORT_GetLastError());
        return false;
    }
    s_mapOpenPort()[nPort] = handle;
    return true;
}

} // namespace

int CRampSerial::BaudIndex(int nBaudRate)
{
    const auto it = s_mapBaudIndex().find(nBaudRate);
    // For example 9600 gives 7, and an unlisted 4000 also gives 7.
    return it == s_mapBaudIndex().end() ? 7 : it->second;
}

CRampSerial::CRampSerial(const RampSerialData& data) : CRampBase(std::make_shared<RampSerialData>(data))
{
    // Each controller starts from its own copy of the template, since SetCommand rewrites the
    // buffer in place.
    std::memcpy(m_szCmd, kCommandTemplate, sizeof m_szCmd);
    (void)s_mapBaudIndex();
}

const RampSerialData* CRampSerial::Data() const
{
    const auto* pRampData = dynamic_cast<const RampSerialData*>(m_pData.get());
    (void)PLINTH_ASSERT(NULL != pRampData);
    return pRampData;
}

bool CRampSerial::Init()
{
    const RampSerialData* pRampData = Data();
    if (!pRampData)
        return false;
    // Each port's configured rate has its index; the ports keep their own speed.
    (void)BaudIndex(pRampData->nOpenBaudRate);
    (void)BaudIndex(pRampData->nCloseBaudRate);
    const bool bOpen = EnsurePort(pRampData->nOpenPort);
    const bool bClose = EnsurePort(pRampData->nClosePort);
    // Recomputed on every Init, so a later Init that opens both ports clears the fault.
    m_bFault = !(bOpen && bClose);
    return true;
}

bool CRampSerial::Uninit()
{
    return true;
}

void CRampSerial::SetCommand(int nRelayNo, bool bOn)
{
    const std::string digits = std::to_string(nRelayNo);
    // Only the first character of the number's decimal text is written, so relay 3 switched on
    // gives O(003,1).
    m_szCmd[kRelayDigit] = digits[0];
    m_szCmd[kStateDigit] = bOn ? '1' : '0';
}

bool CRampSerial::Send(int handle)
{
    return SERIAL_PORT_SendData(handle, m_szCmd, sizeof m_szCmd) == 0;
}

bool CRampSerial::Open()
{
    const RampSerialData* pRampData = Data();
    if (!pRampData)
        return false;
    const int handle = PortHandle(pRampData->nOpenPort);
    // With the open port not open, this fails before touching the pulse, so any pending pulse runs
    // on.
    if (handle < 0) {
        (void)SERIAL_PORT_GetLastError();
        return false;
    }
    details::EndPulseNow(this);
    SetCommand(pRampData->nOpenRelayNo, true);
    if (!Send(handle))
        return false;
    // For open relay 1 this sends O(001,1) now and leaves O(001,0) in the buffer, which
    // EndPulseLater copies for the write 500 ms later.
    SetCommand(pRampData->nOpenRelayNo, false);
    EndPulseLater(handle);
    return true;
}

bool CRampSerial::Close()
{
    const RampSerialData* pRampData = Data();
    if (!pRampData)
        return false;
    details::EndPulseNow(this);
    const int openHandle = PortHandle(pRampData->nOpenPort);
    // The open relay is switched off before the close pulse, which also ends a keep-open; this
    // step is skipped when the open port is not open.
    if (openHandle >= 0) {
        SetCommand(pRampData->nOpenRelayNo, false);
        (void)Send(openHandle);
    }
    const int closeHandle = PortHandle(pRampData->nClosePort);
    if (closeHandle < 0)
        return false;
    SetCommand(pRampData->nCloseRelayNo, true);
    (void)Send(closeHandle);
    SetCommand(pRampData->nCloseRelayNo, false);
    EndPulseLater(closeHandle);
    return true;
}

void CRampSerial::EndPulseLater(int handle)
{
    // The command as it stands now: the controller's buffer serves its next command.
    std::array<char, sizeof m_szCmd> command;
    std::memcpy(command.data(), m_szCmd, sizeof m_szCmd);
    // The handle and the command are captured by value, since the lambda runs later on the pulse
    // thread.
    details::SchedulePulseEnd(this, [handle, command] {
        (void)SERIAL_PORT_SendData(handle, command.data(), static_cast<int>(command.size()));
    });
}

bool CRampSerial::KeepOpen(bool bKeep)
{
    const RampSerialData* pRampData = Data();
    if (!pRampData)
        return false;
    const int handle = PortHandle(pRampData->nOpenPort);
    // The open port must be open even to end keep-open; otherwise this answers false without
    // calling Close.
    if (handle < 0)
        return false;
    if (!bKeep)
        return Close();
    details::EndPulseNow(this);
    // No switch-off edge is scheduled, so the relay stays on until Close or the next pulse ends
    // it.
    SetCommand(pRampData->nOpenRelayNo, true);
    return Send(handle);
}

bool CRampSerial::IsFault()
{
    return m_bFault;
}

} // namespace ParkingLot
