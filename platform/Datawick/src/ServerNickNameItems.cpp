/*
 * Builds the list rows for storage, CVR, NVR, stream-media and park-event servers. The common base
 * fills in node type, server icon, enabled flag, id, name, address and address sort key. It also
 * holds whatever shared owner CResourceKeeper remembered for the server pointer. For each row kind
 * a macro generates a Link observer that is registered with the server at construction; its
 * notices are mapped to a StateType and queued to the row's handler through invokeMethod. The
 * destructor calls RemoveObserverAndWait only when AddObserver reported success, and the generated
 * Update handlers ignore their event.
 */
#include <Datawick/ServerNickNameItems.h>

#include "RowSupport.h"

#include <Datawick/ItemDataRoles.h>
#include <Datawick/ResourceEvents.h>
#include <Datawick/ResourceKeeper.h>

#include <CorvelGUIToolkit/TextConvert.h>
#include <tessel/ICVRServer.h>
#include <tessel/INVRServer.h>
#include <tessel/IParkEventServer.h>
#include <tessel/IStorageServer.h>
#include <tessel/IStreamMediaServer.h>

namespace Datawick {

namespace {

// Posts a server notice to its row as the kind's event; the row's QObject
// outlives its observer removal, so a posted event dies with the row.
template <class Event, class Row, class Param>
void Post(Row* row, void (Row::*handler)(const Event&), int state, const Param& param)
{
    // Kinds the mapper does not list are dropped.
    if (state < 0)
        return;
    // The event is built on the notifying thread and copied into the lambda, so the notice's param
    // is not referenced after this returns.
    const Event event(state, details::ToQID(param.serverId), details::ToQID(param.cmsId));
    // Queued with the row as context, so the handler runs on the row's thread, and a call still
    // pending when the row is destroyed is discarded.
    QMetaObject::invokeMethod(
        row, [row, handler, event] { (row->*handler)(event); }, Qt::QueuedConnection);
}

} // namespace

CServerNickNameItem::CServerNickNameItem(tessel::IBaseServer* server, const void* key, unsigned nodeType,
                                         int idRole)
    : m_keep(CResourceKeeper::Hold(key))
{
    // These are set even for a null server, so such a row still has its type, icon and enabled
    // flag.
    setData(nodeType, RoleNodeType);
    setData(details::ResourceIcon(details::Icon::Server), RoleItemIcon);
    setData(true, RoleItemEnabled);
    if (!server)
        return;
    // With a null server the id keeps its default value and no name or address is set.
    m_id = details::ToQID(server->GetID());
    setText(CorvelGUIToolkit::ConvertToUnicode(server->GetName()));
    setData(m_id, idRole);
    const QString address = CorvelGUIToolkit::ConvertToUnicode(server->GetAddress());
    setData(address, RoleAddress);
    // The sort key is stored beside the address, so the address column can sort by it.
    setData(details::AddressSortKey(address), RoleAddressSortKey);
}

CServerNickNameItem::~CServerNickNameItem() = default;

CAbstractCVRItem::~CAbstractCVRItem() = default;
CAbstractNVRItem::~CAbstractNVRItem() = default;

// One link per kind: the observer interfaces differ in their notice's name.
#define DATAWICK_SERVER_LINK(Row, Observer, Notify, EventType, Handler, MapKind)                        \
    struct Row::Link : tessel::Observer {                                                            \
        explicit Link(Row* row) : row(row) {}                                                        \
        void Notify(const Param& param) override                                                     \
        {                                                                                            \
            Post<EventType>(row, &Row::Handler, StateType::MapKind(param.kind), param);              \
        }                                                                                            \
        Row* const row;                                                                              \
        bool observing = false;                                                                      \
    };

// Storage, CVR, NVR and stream-media servers all map their notices with FromServerNotice; only the
// park-event server uses its own mapping. Every row passes its server pointer as the keeper key,
// and keeps the Link it registers for its whole lifetime.
DATAWICK_SERVER_LINK(CStorageServerNickNameItem, IStorageServerObserver, OnStorageServerNotify,
                     CStorageServerEvent, UpdateStorageServerEvent, FromServerNotice)
DATAWICK_SERVER_LINK(CCVRNickNameItem, ICVRServerObserver, OnCVRServerNotify, CCVREvent, UpdateCVREvent,
                     FromServerNotice)
DATAWICK_SERVER_LINK(CNVRNickNameItem, INVRServerObserver, OnNVRServerNotify, CNVREvent, UpdateNVREvent,
                     FromServerNotice)
DATAWICK_SERVER_LINK(CStreamMediaServerNickNameItem, IStreamMediaServerObserver, OnStreamMediaServerNotify,
                     CStreamMediaServerEvent, UpdateStreamMediaServerEvent, FromServerNotice)
DATAWICK_SERVER_LINK(CParkEventServerNickNameItem, IParkEventServerObserver, OnParkEventServerNotify,
                     CParkEventServerEvent, UpdateParkEventServerEvent, FromParkEventServerNotice)
#undef DATAWICK_SERVER_LINK

#define DATAWICK_SERVER_ROW(Row, Interface, NodeKind, IdRole, EventType, Handler)                      \
    Row::Row(tessel::Interface* server)                                                              \
        : CServerNickNameItem(server, server, NodeKind, IdRole), m_pServer(server), m_link(new Link(this))    \
    {                                                                                                \
        if (server)                                                                                  \
            m_link->observing = server->AddObserver(m_link.get());                                   \
    }                                                                                                \
    Row::~Row()                                                                                      \
    {                                                                                                \
        if (m_pServer && m_link->observing)                                                          \
            m_pServer->RemoveObserverAndWait(m_link.get());                                          \
    }                                                                                                \
    void Row::Handler(const EventType&) {}

DATAWICK_SERVER_ROW(CStorageServerNickNameItem, IStorageServer, NodeStorageServer, RoleStorageServerId,
                    CStorageServerEvent, UpdateStorageServerEvent)
DATAWICK_SERVER_ROW(CCVRNickNameItem, ICVRServer, NodeCVR, RoleCVRId, CCVREvent, UpdateCVREvent)
DATAWICK_SERVER_ROW(CNVRNickNameItem, INVRServer, NodeNVR, RoleNVRId, CNVREvent, UpdateNVREvent)
DATAWICK_SERVER_ROW(CStreamMediaServerNickNameItem, IStreamMediaServer, NodeStreamMediaServer,
                    RoleStreamMediaServerId, CStreamMediaServerEvent, UpdateStreamMediaServerEvent)
DATAWICK_SERVER_ROW(CParkEventServerNickNameItem, IParkEventServer, NodeParkEventServer, RoleParkEventServerId,
                    CParkEventServerEvent, UpdateParkEventServerEvent)
#undef DATAWICK_SERVER_ROW

} // namespace Datawick
