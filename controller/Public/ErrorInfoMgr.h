#pragma once

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>
#include <QString>

namespace ParkingLot {
class CErrorInfoMgr;
}

namespace CorvelGUIToolkit {
// A stateless service: usable through Instance() with no creation step.
template <>
struct ObjectSingletonTraits<ParkingLot::CErrorInfoMgr> {
    static constexpr bool createdOnFirstUse = true;
};
} // namespace CorvelGUIToolkit

namespace ParkingLot {

// Turns a failure's (module, code) pair into the one translated line shown to
// the operator: "Error code is <module>[<code>](<description>)". Reads only
// constant tables and the installed translators, so any thread may call it.
class CErrorInfoMgr : public QObject, public CorvelGUIToolkit::CObjectSingleton<CErrorInfoMgr> {
    Q_OBJECT

public:
    CErrorInfoMgr();
    ~CErrorInfoMgr() override;

    QString GetErrorInfoByCode(int module, int code) const;
    // The calling thread's last error (Plinth::Error): call it right after
    // the failed operation, on the same thread.
    QString GetErrorInfo() const;
    // The translated description of the code in the module's table; empty
    // when the module has no table or the table no row for the code.
    QString GetErrorDescription(unsigned int module, int code) const;
    // The module's name, never translated; empty for an unknown module.
    QString GetModuleName(unsigned int module) const;
};

} // namespace ParkingLot
