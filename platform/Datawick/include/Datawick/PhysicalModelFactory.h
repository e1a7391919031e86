#pragma once

// How a physical model gets its rows: per kind a sub-factory, per resource
// a row. A null sub-factory leaves its kind out, a null row its resource;
// the model owns the rows, never the factories. The model asks for each
// sub-factory once per site it loads.

#include <Datawick/Export.h>

#include <QObject>

namespace tessel {
class IAlarmInput;
class ICVRServer;
class IEncDevice;
class INVRServer;
class IParkEventServer;
class IStorageServer;
class IStreamMediaServer;
} // namespace tessel

namespace CorvelGUIToolkit {
class CStandardItem;
}

namespace Datawick {

class CCVRNickNameItem;
class CEncodeDeviceNickNameItem;
class CNVRNickNameItem;
class CParkEventServerNickNameItem;
class CStorageServerNickNameItem;
class CStreamMediaServerNickNameItem;

class DATAWICK_API CEncDeviceModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CEncDeviceModelFactory(QObject* parent = nullptr);
    ~CEncDeviceModelFactory() override;

    virtual CEncodeDeviceNickNameItem* CreatEncDeviceItem(tessel::IEncDevice* device);
    // A row of name and ids (alarm inputs have no status).
    virtual CorvelGUIToolkit::CStandardItem* CreatAlarmInputItem(tessel::IAlarmInput* alarmInput);
};

// Storage servers, CVRs and NVRs.
class DATAWICK_API CCentralStorageServerModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CCentralStorageServerModelFactory(QObject* parent = nullptr);
    ~CCentralStorageServerModelFactory() override;

    virtual CStorageServerNickNameItem* CreatStorageServerItem(tessel::IStorageServer* server);
    virtual CCVRNickNameItem* CreatCVRItem(tessel::ICVRServer* server);
    virtual CNVRNickNameItem* CreatNVRItem(tessel::INVRServer* server);
};

class DATAWICK_API CStreamMediaServerModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CStreamMediaServerModelFactory(QObject* parent = nullptr);
    ~CStreamMediaServerModelFactory() override;

    virtual CStreamMediaServerNickNameItem* CreatStreamMediaServerItem(tessel::IStreamMediaServer* server);
};

class DATAWICK_API CParkEventServerModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CParkEventServerModelFactory(QObject* parent = nullptr);
    ~CParkEventServerModelFactory() override;

    virtual CParkEventServerNickNameItem* CreatParkEventServerItem(tessel::IParkEventServer* server);
};

// The base makes plain sub-factories, one of each kind, as its children.
class DATAWICK_API CPhysicalModelFactory : public QObject {
    Q_OBJECT

public:
    explicit CPhysicalModelFactory(QObject* parent = nullptr);
    ~CPhysicalModelFactory() override;

    virtual CEncDeviceModelFactory* CreatEncDeviceModelFactory();
    virtual CCentralStorageServerModelFactory* CreatCentralStorageServerModelFactory();
    virtual CStreamMediaServerModelFactory* CreatStreamMediaServerModelFactory();
    virtual CParkEventServerModelFactory* CreatParkEventServerModelFactory();

private:
    CEncDeviceModelFactory* m_pEncDevice = nullptr;
    CCentralStorageServerModelFactory* m_pCentralStorage = nullptr;
    CStreamMediaServerModelFactory* m_pStreamMedia = nullptr;
    CParkEventServerModelFactory* m_pParkEvent = nullptr;
};

} // namespace Datawick
