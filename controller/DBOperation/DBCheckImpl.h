/*
 * Declares the concrete check that CDBCheckOperation runs on its thread. It supplies the helper's
 * abstract import step and keeps the text of the last failure for the caller.
 */
#pragma once

#include "controller/DBOperation/BaseDBCheckImpl.h"
#include "controller/DBOperation/DBCheckImplHelper.h"

namespace ParkingLot {

// The start-up check of "ParkingLotClient", importing through Schemafold.
class CDBCheckImpl : public CBaseDBCheckImpl, public CDBCheckImplHelper {
public:
    CDBCheckImpl();
    ~CDBCheckImpl() override;

    bool Check() override;
    QString GetErrorMessage() const override;
    bool ImportData(QString& error, const std::string& oldPathUtf8, const std::string& newPathUtf8) override;

private:
    // CheckDatabase fills this when a check fails.
    QString m_strErrorMessage;
};

} // namespace ParkingLot
