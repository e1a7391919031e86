#pragma once

// The rows of the five server kinds. Each keeps its server's interface and
// identity (name, icon, id, address with its sort key) and receives its
// server's events on the GUI thread; the kind's event handler is the one a
// status row overrides. A row leaves its server's observer list, waiting for
// a notice in progress, before it goes.

#include <Datawick/Export.h>
#include <Datawick/QID.h>

#include <CorvelGUIToolkit/StandardItem.h>

#include <QObject>

#include <memory>

namespace tessel {
class IBaseServer;
class ICVRServer;
class INVRServer;
class IParkEventServer;
class IStorageServer;
class IStreamMediaServer;
} // namespace tessel

namespace Datawick {

class CCVREvent;
class CNVREvent;
class CParkEventServerEvent;
class CStorageServerEvent;
class CStreamMediaServerEvent;

// What the server rows share: identity roles and the keeping of the interface.
class DATAWICK_API CServerNickNameItem : public QObject, public CorvelGUIToolkit::CStandardItem {
    Q_OBJECT

public:
    ~CServerNickNameItem() override;

    using CorvelGUIToolkit::CStandardItem::parent;

    // The server's id; kNoID for a row made without a server.
    QID GetID() const { return m_id; }

protected:
    // `key` is the interface pointer as the model shared it.
    CServerNickNameItem(tessel::IBaseServer* server, const void* key, unsigned nodeType, int idRole);

private:
    std::shared_ptr<void> m_keep;
    QID m_id = kNoID;
};

// A CVR as the library lists it.
class DATAWICK_API CAbstractCVRItem {
public:
    virtual ~CAbstractCVRItem();
    virtual QID GetCVRID() const = 0;
    virtual tessel::ICVRServer* GetCVRServer() const = 0;
};

// An NVR as the library lists it.
class DATAWICK_API CAbstractNVRItem {
public:
    virtual ~CAbstractNVRItem();
    virtual QID GetNVRID() const = 0;
    virtual tessel::INVRServer* GetNVRServer() const = 0;
};

class DATAWICK_API CStorageServerNickNameItem : public CServerNickNameItem {
    Q_OBJECT

public:
    explicit CStorageServerNickNameItem(tessel::IStorageServer* server);
    ~CStorageServerNickNameItem() override;

    tessel::IStorageServer* GetStorageServer() const { return m_pServer; }
    virtual void UpdateStorageServerEvent(const CStorageServerEvent& event);

private:
    struct Link;
    tessel::IStorageServer* const m_pServer;
    std::unique_ptr<Link> m_link;
};

class DATAWICK_API CCVRNickNameItem : public CServerNickNameItem, public CAbstractCVRItem {
    Q_OBJECT

public:
    explicit CCVRNickNameItem(tessel::ICVRServer* server);
    ~CCVRNickNameItem() override;

    QID GetCVRID() const override { return GetID(); }
    tessel::ICVRServer* GetCVRServer() const override { return m_pServer; }
    virtual void UpdateCVREvent(const CCVREvent& event);

private:
    struct Link;
    tessel::ICVRServer* const m_pServer;
    std::unique_ptr<Link> m_link;
};

class DATAWICK_API CNVRNickNameItem : public CServerNickNameItem, public CAbstractNVRItem {
    Q_OBJECT

public:
    explicit CNVRNickNameItem(tessel::INVRServer* server);
    ~CNVRNickNameItem() override;

    QID GetNVRID() const override { return GetID(); }
    tessel::INVRServer* GetNVRServer() const override { return m_pServer; }
    virtual void UpdateNVREvent(const CNVREvent& event);

private:
    struct Link;
    tessel::INVRServer* const m_pServer;
    std::unique_ptr<Link> m_link;
};

class DATAWICK_API CStreamMediaServerNickNameItem : public CServerNickNameItem {
    Q_OBJECT

public:
    explicit CStreamMediaServerNickNameItem(tessel::IStreamMediaServer* server);
    ~CStreamMediaServerNickNameItem() override;

    tessel::IStreamMediaServer* GetStreamMediaServer() const { return m_pServer; }
    virtual void UpdateStreamMediaServerEvent(const CStreamMediaServerEvent& event);

private:
    struct Link;
    tessel::IStreamMediaServer* const m_pServer;
    std::unique_ptr<Link> m_link;
};

class DATAWICK_API CParkEventServerNickNameItem : public CServerNickNameItem {
    Q_OBJECT

public:
    explicit CParkEventServerNickNameItem(tessel::IParkEventServer* server);
    ~CParkEventServerNickNameItem() override;

    tessel::IParkEventServer* GetParkEventServer() const { return m_pServer; }
    virtual void UpdateParkEventServerEvent(const CParkEventServerEvent& event);

private:
    struct Link;
    tessel::IParkEventServer* const m_pServer;
    std::unique_ptr<Link> m_link;
};

} // namespace Datawick
