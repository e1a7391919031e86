/*
 * Turns each ClientService call of the central server into a wrapper that fills a local record and
 * returns 0 or -1 with an error code. Call runs the stub over the one CSPMRpcChannel, and Judge
 * maps the controller and response_info onto that result. Only after success does the process-wide
 * CProtoBuf2Local converter fill the record. List searches go through WalkPages (every page of a
 * list) or CountedWalk (a caller-sized page), each bounded by m_nMaxPages and by a check for
 * repeated pages. Init gives the converter hooks back into this client for nested requests, whose
 * failures reach the outer wrapper through a thread-local code.
 */
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "controller/Service/Protobuf/Protocal/Local2ProtoBuf.h"
#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcChannel.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcClosure.h"
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace vi = QUILLON_VUZI_INTERFACE;

namespace rpc_protobuf {

namespace {

constexpr int kSelectNone = 30001;   // CMS_SELECT_NONE: nothing selected
constexpr int kParamError = 20007;   // CMS_PARAM_ERROR
const char kSPMWebClientLogger[] = "CommLayer";

// The generated stub's method signature, so one template serves every call.
template <class TRequest, class TResponse>
using StubMethod = void (vi::ClientService_Stub::*)(google::protobuf::RpcController*, const TRequest*, TResponse*,
                                                    google::protobuf::Closure*);

// How one exchange went.
struct Exchange {
    bool replied = false;   // a reply was parsed
    bool commError = false; // it failed with the channel's "SPM_COMM_ERR"
    int code = 0;           // response_info.error_code of the reply
};

template <class TRequest, class TResponse>
Exchange Call(vi::ClientService_Stub* pStub, StubMethod<TRequest, TResponse> method, const TRequest& request,
              TResponse& response)
{
    Exchange exchange;
    // A null stub (Init failed in the constructor) counts as a communication failure, and no
    // request is made.
    if (!pStub) {
        exchange.commError = true;
        return exchange;
    }
    // A fresh controller per exchange starts at "OK", so Failed() reflects only this call.
    CSPMRpcController controller;
    CSPMRpcClosure closure;
    (pStub->*method)(&controller, &request, &response, &closure);
    if (controller.Failed()) {
        // Only the channel's own failure text counts as a communication error. Any other failure
        // leaves both flags false, and Judge returns -1 without writing a code.
        exchange.commError = controller.ErrorText() == CSPMRpcChannel::kCommError;
        return exchange;
    }
    // A request the channel could not serialise never left: no reply either.
    if (!response.has_response_info()) {
        exchange.commError = true;
        return exchange;
    }
    exchange.replied = true;
    // 0 is success. A 30001 is left to WalkEnded and Judge to weigh.
    exchange.code = response.response_info().error_code();
    return exchange;
}

// A 30001 answer to a page after the first: the server has nothing more,
// so the walk ended with what it has.
bool WalkEnded(const Exchange& exchange, int nPage)
{
    // On the first page a 30001 goes on to Judge, where the wrapper's bSelectNoneFails decides.
    return nPage > 1 && exchange.replied && exchange.code == kSelectNone;
}

// The first failure of a request nested in a reply's conversion (charging
// rules of car parks, record states of recorders), on this thread; the
// wrapper whose reply asked for it fails with that code.
thread_local int t_nNestedError = 0;

void NoteNestedFailure(int nCode)
{
    // Only the first failure is kept. A failure without a server code is recorded as kCommError,
    // so it still reads as non-zero.
    if (t_nNestedError == 0)
        t_nNestedError = nCode != 0 ? nCode : CSPMWebClient::kCommError;
}

// Watches the nested requests of one wrapper's conversion.
class CNestedScope {
public:
    // Saves an enclosing scope's code and starts this one at 0; the destructor restores it. A
    // wrapper's nested failures thus neither leak outward nor mix with an outer wrapper's.
    CNestedScope() : m_nOuter(t_nNestedError) { t_nNestedError = 0; }
    ~CNestedScope() { t_nNestedError = m_nOuter; }
    CNestedScope(const CNestedScope&) = delete;
    CNestedScope& operator=(const CNestedScope&) = delete;
    int Error() const { return t_nNestedError; }

private:
    const int m_nOuter;
};

// 0 when the exchange counts as a success; otherwise -1 with the code written.
int Judge(const Exchange& exchange, int& nErrorCode, bool bSelectNoneFails)
{
    // No reply: a channel failure writes kCommError, and any other missing reply returns -1 with
    // nErrorCode as the caller set it.
    if (!exchange.replied) {
        if (exchange.commError)
            nErrorCode = CSPMWebClient::kCommError;
        return -1;
    }
    // Example: code 30001 passes when bSelectNoneFails is false and fails with 30001 when it is
    // true. Any other non-zero code fails with itself.
    if (exchange.code == 0 || (exchange.code == kSelectNone && !bSelectNoneFails))
        return 0;
    nErrorCode = exchange.code;
    return -1;
}

CProtoBuf2Local& Converter()
{
    return Plinth::CSingleton<CProtoBuf2Local>::Instance();
}

// The one repeated field of a paged reply: its records.
const google::protobuf::FieldDescriptor* RecordsField(const google::protobuf::Message& reply)
{
    // Found by declaration order through reflection, so one helper serves every paged reply type.
    // With no repeated field, RecordCount gives 0 and a walk stops after its first page.
    const google::protobuf::Descriptor* type = reply.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        if (type->field(i)->is_repeated())
            return type->field(i);
    }
    return nullptr;
}

int RecordCount(const google::protobuf::Message& reply)
{
    const google::protobuf::FieldDescriptor* field = RecordsField(reply);
    return field ? reply.GetReflection()->FieldSize(reply, field) : 0;
}

// True when `page` brings the same records as `previous`: a server that
// ignores the page number would otherwise feed a walk for ever.
bool SameRecords(const google::protobuf::Message& previous, const google::protobuf::Message& page)
{
    const google::protobuf::FieldDescriptor* field = RecordsField(page);
    // Only message-typed records are compared; other replies never count as repeats.
    if (!field || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
        return false;
    const google::protobuf::Reflection* reflection = page.GetReflection();
    const int nCount = reflection->FieldSize(page, field);
    // An empty page, or one of a different size, never counts as a repeat.
    if (nCount == 0 || nCount != reflection->FieldSize(previous, field))
        return false;
    // The ends first: cheap, and enough to tell real pages apart.
    for (int nIndex : {0, nCount - 1}) {
        if (reflection->GetRepeatedMessage(page, field, nIndex).SerializeAsString()
            != reflection->GetRepeatedMessage(previous, field, nIndex).SerializeAsString())
            return false;
    }
    // Matching ends are then confirmed on the whole reply, so only a byte-identical page counts as
    // a repeat.
    return page.SerializeAsString() == previous.SerializeAsString();
}

// Used by the wrappers that put the session id into the request body; an empty one goes to
// Plinth's assertion handler.
void AssertSession(const std::string& strSession)
{
    if (strSession.empty())
        Plinth::AssertEx::AssertFailed("!m_strSession.empty()", __FILE__, __LINE__);
}

// Page fields of the two record searches.
struct VehicleRecordPaging {
    // CountedWalk reads and writes page fields through these adapters, since the two requests name
    // the page size differently (page_size, pagesize).
    static int Page(const vi::GetVehicleRecordsByPageReq& request) { return request.page(); }
    static int Size(const vi::GetVehicleRecordsByPageReq& request) { return request.page_size(); }
    static void Set(vi::GetVehicleRecordsByPageReq& request, int nPage, int nSize)
    {
        request.set_page(nPage);
        request.set_page_size(nSize);
    }
};

struct RecognitionPaging {
    static int Page(const vi::QueryVehicleRecognitionDataReq& request) { return request.page(); }
    static int Size(const vi::QueryVehicleRecognitionDataReq& request) { return request.pagesize(); }
    static void Set(vi::QueryVehicleRecognitionDataReq& request, int nPage, int nSize)
    {
        request.set_page(nPage);
        request.set_pagesize(nSize);
    }
};

} // namespace

// Init's result is dropped. On failure the channel or stub stays null, and Call then reports every
// exchange as a communication failure.
CSPMWebClient::CSPMWebClient() : m_pChannel(nullptr), m_pStub(nullptr), m_nMaxPages(kDefaultMaxPages)
{
    (void)Init();
}

CSPMWebClient::~CSPMWebClient()
{
    // The converters must not reach a client that is gone.
    if (Plinth::CSingleton<CProtoBuf2Local>::Exists())
        Converter().SetWebClientHooks({});
    // Both were made in Init, the stub over this channel, and both are owned here.
    delete m_pChannel;
    delete m_pStub;
}

int CSPMWebClient::Init()
{
    // Creates only what is missing, so a repeated Init keeps the existing channel with its URL and
    // session.
    if (!m_pChannel)
        m_pChannel = new (std::nothrow) CSPMRpcChannel();
    if (!m_pChannel)
        return -1;
    if (!m_pStub)
        m_pStub = new (std::nothrow) vi::ClientService_Stub(m_pChannel);
    if (!m_pStub)
        return -1;

    CProtoBuf2Local::WebClientHooks hooks;
    // A hook that runs inside a wrapper's conversion notes its failure on that thread, where the
    // wrapper's CNestedScope reads it.
    hooks.getSessionId = [this] { return GetSessionId(); };
    hooks.fetchChargingRule = [this](const vi::FetchChargingRuleReq& request, SPMDataList<SPMParkingLotInfo>& lots) {
        int nCode = 0;
        // bSelectNoneFails is false, so a 30001 (nothing selected) is not a failure here.
        const int nResult =
            CallAndConvert(&vi::ClientService_Stub::FetchChargingRule, request, lots, nCode, false);
        if (nResult != 0)
            NoteNestedFailure(nCode);
        return nResult;
    };
    hooks.queryRecordStatusByStorageType = [this](const vi::QueryRecordStatusBySTypeReq& request,
                                                  SPMRecordStatusList& states) {
        int nCode = 0;
        const int nResult =
            CallAndConvert(&vi::ClientService_Stub::QueryRecordStatusByStorageType, request, states, nCode, false);
        if (nResult != 0)
            NoteNestedFailure(nCode);
        return nResult;
    };
    Converter().SetWebClientHooks(std::move(hooks));
    return 0;
}

void CSPMWebClient::SetServiceUrlProvider(ServiceUrlProvider provider)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_provider = std::move(provider);
}

void CSPMWebClient::SetMaxPages(int nMaxPages)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // At least one page: 0 or a negative count becomes 1.
    m_nMaxPages = std::max(1, nMaxPages);
}

int CSPMWebClient::ReadMaxPages() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_nMaxPages;
}

void CSPMWebClient::RefreshUrl()
{
    // The provider is copied and then called outside the lock, so a slow provider, or one that
    // calls back into this client, does not hold m_mutex.
    ServiceUrlProvider provider;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        provider = m_provider;
    }
    std::string strUrl;
    if (provider)
        (void)provider(strUrl); // without a server the URL stays empty, and the exchange fails
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Only the first URL is kept here. FinishLogin replaces it after each successful log-in,
        // and ReapplyUrl puts it back on the channel.
        if (m_strUrl.empty())
            m_strUrl = strUrl;
    }
    // The channel always gets the fresh answer, an empty one included.
    if (m_pChannel)
        m_pChannel->SetUrl(strUrl);
}

std::string CSPMWebClient::GetSessionId() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_strSession;
}

void CSPMWebClient::ReapplyUrl()
{
    std::string strUrl;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        strUrl = m_strUrl;
    }
    // Restores the stored URL, for instance after GetVerifyCode pointed the channel elsewhere.
    // With nothing stored, the channel keeps its URL.
    if (!strUrl.empty() && m_pChannel)
        m_pChannel->SetUrl(strUrl);
}

void CSPMWebClient::SetSession(const std::string& strSession)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // The client's copy feeds the converter's hooks and the request bodies, the channel's copy
        // the brnSessionID header line; both change here.
        m_strSession = strSession;
    }
    if (m_pChannel)
        m_pChannel->SetSessionId(strSession);
}

// ---------------------------------------------------------------------------
// Building blocks

template <class TRequest, class TResponse, class TRecord>
int CSPMWebClient::CallAndConvert(StubMethod<TRequest, TResponse> method, const TRequest& request, TRecord& record,
                                  int& nErrorCode, bool bSelectNoneFails)
{
    // On any failure the record is left as it was, apart from nErrorCode; the converter runs only
    // after a judged success.
    TResponse response;
    if (Judge(Call(m_pStub, method, request, response), nErrorCode, bSelectNoneFails) != 0)
        return -1;
    Converter().ProtobufData2SPMData(response, record);
    return 0;
}

template <class TRequest, class TResponse, class TRecord>
int CSPMWebClient::WalkPages(const char* pszName, StubMethod<TRequest, TResponse> method, TRequest request,
                             TRecord& record, int& nErrorCode, bool bSelectNoneFails)
{
    // Read once, so a SetMaxPages during the walk does not change its bound.
    const int nMaxPages = ReadMaxPages();
    TResponse previous;
    for (int nPage = 1; nPage <= nMaxPages; ++nPage) {
        // `request` is a copy, so only the page fields change between passes; the caller's other
        // fields go with every page.
        request.set_page(nPage);
        request.set_page_size(kPageSize);
        TResponse response;
        const Exchange exchange = Call(m_pStub, method, request, response);
        // Example with nMaxPages 10: full pages 1 to 3 and a 30001 on page 4 end with 0 and three
        // pages converted. A short page 3 ends the walk right after it.
        if (WalkEnded(exchange, nPage))
            return 0;
        if (Judge(exchange, nErrorCode, bSelectNoneFails) != 0)
            return -1;
        // A repeated page fails the walk with kCommError before it is converted, so its records
        // never reach the record twice.
        if (nPage > 1 && SameRecords(previous, response)) {
            PLINTH_LOG_ERROR(kSPMWebClientLogger, "[CSPMWebClient::%s] page %d repeats the page before, walk stopped",
                             pszName, nPage);
            nErrorCode = kCommError;
            return -1;
        }
        Converter().ProtobufData2SPMData(response, record);
        // A page with fewer than kPageSize records is the last; a full one may have more behind
        // it.
        if (RecordCount(response) < kPageSize)
            return 0;
        // Swap keeps this page for the next pass's comparison without copying it.
        previous.Swap(&response);
    }
    // All nMaxPages pages came full, so the list may be longer than the bound; the walk fails
    // rather than return a cut list.
    PLINTH_LOG_ERROR(kSPMWebClientLogger, "[CSPMWebClient::%s] still full pages after %d pages, walk stopped", pszName,
                     nMaxPages);
    nErrorCode = kCommError;
    return -1;
}

// The caller's page size is the number of records wanted. Each request asks
// at most 200 of them; above 200 the requests cover exactly the caller's
// page: each starts where the records so far end, with the largest page size
// that lets a page start there.
template <class TRequest, class TResponse, class TRecord, class TPaging>
int CSPMWebClient::CountedWalk(const char* pszName, StubMethod<TRequest, TResponse> method, const TRequest& request,
                               TRecord& record, bool bSelectNoneFails, TPaging)
{
    const int nMaxPages = ReadMaxPages();
    const int nWanted = TPaging::Size(request);
    const int nCallerPage = TPaging::Page(request);
    // Split only when the caller wants more than one request can bring and gives a page number of
    // 1 or more. Otherwise each request carries the caller's page and at most kPageSize.
    const bool bSplit = nWanted > kPageSize && nCallerPage >= 1;
    // Index of the caller's first record. Example: page 2 of 300 starts at record 300.
    const std::int64_t llFirst = bSplit ? static_cast<std::int64_t>(nCallerPage - 1) * nWanted : 0;

    int nLeft = nWanted;
    std::int64_t llFetched = 0;
    TResponse previous;
    for (int nPass = 1;; ++nPass) {
        if (nPass > nMaxPages) {
            PLINTH_LOG_ERROR(kSPMWebClientLogger,
                             "[CSPMWebClient::%s] still full pages after %d requests, walk stopped", pszName,
                             nMaxPages);
            // TRecord must have m_nErrorCode; every failure of this walk is written there.
            record.m_nErrorCode = kCommError;
            return -1;
        }
        // Each pass starts from the caller's request, so fields other than paging go as given.
        TRequest pass = request;
        int nSize = std::min(nLeft, kPageSize);
        if (bSplit) {
            const std::int64_t llStart = llFirst + llFetched;
            // Example with kPageSize 200: start 300, 300 records wanted. No size from 200 down to
            // 151 divides 300, so the pass asks for page 3 of 150 (records 300 to 449). If that
            // page is full, the next pass starts at 450 with 150 left, asks for page 4 of 150, and
            // ends with records 300 to 599. A start with no other divisor up to the size drops to
            // one record per request, and nMaxPages bounds the passes.
            while (nSize > 1 && llStart % nSize != 0)
                --nSize;
            const std::int64_t llPage = llStart / nSize + 1;
            // A page number past int's range cannot be sent, so the walk fails with kParamError.
            if (llPage > INT_MAX) {
                record.m_nErrorCode = kParamError;
                return -1;
            }
            TPaging::Set(pass, static_cast<int>(llPage), nSize);
        } else {
            TPaging::Set(pass, nCallerPage, nSize);
        }

        TResponse response;
        const Exchange exchange = Call(m_pStub, method, pass, response);
        // Same ending as in WalkPages: a 30001 after the first request means no more records.
        if (WalkEnded(exchange, nPass))
            return 0;
        if (Judge(exchange, record.m_nErrorCode, bSelectNoneFails) != 0)
            return -1;
        if (nPass > 1 && SameRecords(previous, response)) {
            PLINTH_LOG_ERROR(kSPMWebClientLogger, "[CSPMWebClient::%s] request %d repeats the one before, walk stopped",
                             pszName, nPass);
            record.m_nErrorCode = kCommError;
            return -1;
        }
        Converter().ProtobufData2SPMData(response, record);
        const int nCount = RecordCount(response);
        nLeft -= nCount;
        llFetched += nCount;
        // Ends on an empty page, a page shorter than asked, or once the caller's count is reached.
        // The count can be passed if the server sends more than asked.
        if (nCount == 0 || nCount < nSize || nLeft <= 0)
            return 0;
        previous.Swap(&response);
    }
}

template <class TRequest, class TResponse>
int CSPMWebClient::FinishLogin(StubMethod<TRequest, TResponse> method, const TRequest& request, SPMUserLogin& login)
{
    // The log-in goes to the provider's current URL, whatever an earlier session used.
    RefreshUrl();
    TResponse response;
    const Exchange exchange = Call(m_pStub, method, request, response);
    // A refused log-in with a reply reports response_info.total() as the tries left. Without a
    // reply, m_nRemainingTries is not written.
    if (Judge(exchange, login.m_nErrorCode, false) != 0) {
        if (exchange.replied)
            login.m_nRemainingTries = response.response_info().total();
        return -1;
    }
    Converter().ProtobufData2SPMData(response, login);
    // The new session id goes to the client and to the channel's brnSessionID header for every
    // later call.
    SetSession(response.login_info().session_id());

    ServiceUrlProvider provider;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        provider = m_provider;
    }
    std::string strUrl;
    // Asked again after the log-in; a provider that answers false leaves m_strUrl as it was.
    if (provider && provider(strUrl)) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_strUrl = strUrl;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Session

int CSPMWebClient::Login(const vi::LoginReq& request, SPMUserLogin& login)
{
    return FinishLogin(&vi::ClientService_Stub::Login, request, login);
}

int CSPMWebClient::LoginWithVerifyCode(const vi::LoginWithVerifyCodeReq& request, SPMUserLogin& login)
{
    return FinishLogin(&vi::ClientService_Stub::LoginWithVerifyCode, request, login);
}

int CSPMWebClient::Logout(const vi::LogoutReq& request, SPMUserLogout& logout, bool* pSwitchUser)
{
    // Without the flag the log-out counts as a real one: a closed session
    // must not stay in use.
    (void)PLINTH_ASSERT(pSwitchUser != NULL);
    const bool bSwitchUser = pSwitchUser && *pSwitchUser;

    vi::LogoutRsp response;
    const Exchange exchange = Call(m_pStub, &vi::ClientService_Stub::Logout, request, response);
    if (!exchange.replied)
        return -1; // no code: the caller logs 0
    // A reply with an error code fails with that code; 30001 counts as success.
    if (Judge(exchange, logout.m_nErrorCode, false) != 0)
        return -1;
    // A user switch keeps the session in client and channel. A real log-out empties both, so later
    // calls carry no session.
    if (!bSwitchUser)
        SetSession(std::string());
    return 0;
}

int CSPMWebClient::GetVerifyCode(const vi::GetVerifyCodeReq& request, SPMVerifyCode& code, const std::string& strUrl)
{
    // A given URL is set on the channel and stays there for later calls until RefreshUrl or
    // ReapplyUrl replaces it.
    if (!strUrl.empty() && m_pChannel)
        m_pChannel->SetUrl(strUrl);
    return CallAndConvert(&vi::ClientService_Stub::GetVerifyCode, request, code, code.m_nErrorCode, false);
}

int CSPMWebClient::OnlineHeartbeat(const vi::OnlineHeartbeatReq& request, int& nErrorCode)
{
    vi::OnlineHeartbeatRsp response;
    // Judged only: nothing of the reply is converted.
    return Judge(Call(m_pStub, &vi::ClientService_Stub::OnlineHeartbeat, request, response), nErrorCode, false);
}

int CSPMWebClient::GetProtocolVersion(const vi::GetProtocolVersionReq& request, SPMVerifyCode& version)
{
    // The URL is asked from the provider first, as before a log-in.
    RefreshUrl();
    return CallAndConvert(&vi::ClientService_Stub::GetProtocolVersion, request, version.m_strPicture,
                          version.m_nErrorCode, false);
}

// ---------------------------------------------------------------------------
// Resources

int CSPMWebClient::GetUsersByPage(const vi::ServerReq&, SPMDataList<SPMUserInfo>& users)
{
    // The caller's ServerReq plays no part. The request carries only the session id, and WalkPages
    // adds the paging.
    vi::GetUsersReq request;
    const std::string strSession = GetSessionId();
    AssertSession(strSession);
    request.set_session_id(strSession);
    return WalkPages("GetUsersByPage", &vi::ClientService_Stub::GetUsersByPage, request, users, users.m_nErrorCode,
                     false);
}

int CSPMWebClient::GetUserPermission(const vi::GetUserPermissionReq& request, SPMDataList<SPMPermission>& permissions)
{
    // An empty entry is added before the call and stays even when the call fails.
    permissions.m_vecData.emplace_back();
    return CallAndConvert(&vi::ClientService_Stub::GetUserPermission, request, permissions,
                          permissions.m_nErrorCode, false);
}

int CSPMWebClient::GetEncodeDevicesByPage(const vi::ServerReq&, SPMDataList<SPMEncodeDevice>& devices)
{
    // bSelectNoneFails is true: a 30001 on the first page fails with 30001 instead of giving an
    // empty list, while a later one still ends the walk.
    return WalkPages("GetEncodeDevicesByPage", &vi::ClientService_Stub::GetEncodeDevicesByPage,
                     vi::GetEncodeDevicesReq(), devices, devices.m_nErrorCode, true);
}

int CSPMWebClient::GetCamerasByPage(const vi::ServerReq&, SPMDataList<SPMCamera>& cameras)
{
    return WalkPages("GetCamerasByPage", &vi::ClientService_Stub::GetCamerasByPage, vi::GetCamerasReq(), cameras,
                     cameras.m_nErrorCode, false);
}

int CSPMWebClient::GetAlarmInputsPage(const vi::ServerReq&, SPMDataList<SPMIO>& alarmInputs)
{
    return WalkPages("GetAlarmInputsPage", &vi::ClientService_Stub::GetAlarmInputsPage, vi::GetAlarmInputsReq(),
                     alarmInputs, alarmInputs.m_nErrorCode, false);
}

int CSPMWebClient::GetGroupsByPage(const vi::ServerReq&, SPMDataList<SPMGroup>& groups)
{
    vi::GetGroupsByPageReq request;
    const std::string strSession = GetSessionId();
    AssertSession(strSession);
    request.set_session_id(strSession);
    return WalkPages("GetGroupsByPage", &vi::ClientService_Stub::GetGroupsByPage, request, groups,
                     groups.m_nErrorCode, false);
}

int CSPMWebClient::FetchVehicleListByPage(const vi::ServerReq&, SPMDataList<tessel::SPMLprVehicleList>& lists)
{
    return WalkPages("FetchVehicleListByPage", &vi::ClientService_Stub::FetchVehicleListByPage,
                     vi::FetchVehicleListReq(), lists, lists.m_nErrorCode, true);
}

int CSPMWebClient::GetAllParkingLots(const vi::ServerReq&, SPMDataList<SPMParkingLotInfo>& lots)
{
    vi::GetAllParkingLotsReq request;
    const std::string strSession = GetSessionId();
    AssertSession(strSession);
    request.set_session_id(strSession);
    // Opened before the call, so the charging-rule requests the converter makes through its hook
    // count for this wrapper.
    const CNestedScope nested;
    if (CallAndConvert(&vi::ClientService_Stub::GetAllParkingLots, request, lots, lots.m_nErrorCode, false) != 0)
        return -1;
    // Car parks without their charging rules would compute no fee.
    if (nested.Error() != 0) {
        PLINTH_LOG_ERROR(kSPMWebClientLogger, "[CSPMWebClient::GetAllParkingLots] charging rules failed with [%d]",
                         nested.Error());
        // The first nested failure's code replaces the successful car-park result.
        lots.m_nErrorCode = nested.Error();
        return -1;
    }
    return 0;
}

int CSPMWebClient::FetchChargingRule(const vi::FetchChargingRuleReq& request, SPMDataList<SPMParkingLotInfo>& lots)
{
    // Called directly, this wrapper writes its code to `lots`. Only the hook path records a nested
    // failure.
    return CallAndConvert(&vi::ClientService_Stub::FetchChargingRule, request, lots, lots.m_nErrorCode, false);
}

int CSPMWebClient::GetAllEventsByPage(const vi::ServerReq&, SPMDataList<SPMEvent>& events)
{
    // Both walks fill the same list, parking events after the others. The second runs only if the
    // first succeeded.
    if (WalkPages("GetEventsByPage", &vi::ClientService_Stub::GetEventsByPage, vi::GetEventsReq(), events,
                  events.m_nErrorCode, false)
        != 0)
        return -1;
    return WalkPages("GetParkingEventsByPage", &vi::ClientService_Stub::GetParkingEventsByPage,
                     vi::GetParkingEventsByPageReq(), events, events.m_nErrorCode, false);
}

int CSPMWebClient::GetCMSCurrentTime(const vi::ServerReq&, SPMDataList<tessel::SPMCurrentTime>& times)
{
    // The ServerReq plays no part: an empty GetCMSCurrentTimeReq goes out.
    return CallAndConvert(&vi::ClientService_Stub::GetCMSCurrentTime, vi::GetCMSCurrentTimeReq(), times,
                          times.m_nErrorCode, false);
}

int CSPMWebClient::GetSystemConfig(const vi::ServerReq&, SPMDataList<tessel::SPMSystemConfig>& configs)
{
    return CallAndConvert(&vi::ClientService_Stub::GetSystemConfig, vi::GetSystemConfigReq(), configs,
                          configs.m_nErrorCode, false);
}

int CSPMWebClient::GetAllCVRs(const vi::ServerReq& request, SPMDataList<SPMCVRServer>& servers)
{
    // The caller's ServerReq goes out unchanged as the request.
    return CallAndConvert(&vi::ClientService_Stub::GetAllCVRs, request, servers, servers.m_nErrorCode, false);
}

int CSPMWebClient::GetAllNVRs(const vi::ServerReq& request, SPMDataList<SPMNVRServer>& servers)
{
    return CallAndConvert(&vi::ClientService_Stub::GetAllNVRs, request, servers, servers.m_nErrorCode, false);
}

int CSPMWebClient::GetAllSSs(const vi::ServerReq& request, SPMDataList<SPMStorageServer>& servers)
{
    return CallAndConvert(&vi::ClientService_Stub::GetAllSSs, request, servers, servers.m_nErrorCode, false);
}

int CSPMWebClient::GetEventServer(const vi::ServerReq& request, SPMDataList<SPMEventServer>& servers)
{
    return CallAndConvert(&vi::ClientService_Stub::GetEventServer, request, servers, servers.m_nErrorCode, false);
}

int CSPMWebClient::GetAllStreamMediaServers(const vi::ServerReq& request, SPMDataList<SPMStreamMediaServer>& servers)
{
    return CallAndConvert(&vi::ClientService_Stub::GetAllStreamMediaServers, request, servers,
                          servers.m_nErrorCode, false);
}

int CSPMWebClient::GetAllParkingEventServer(const vi::ServerReq& request, SPMDataList<SPMPESServer>& servers)
{
    return CallAndConvert(&vi::ClientService_Stub::GetAllParkingEventServer, request, servers,
                          servers.m_nErrorCode, false);
}

// ---------------------------------------------------------------------------
// Log and record searches

int CSPMWebClient::QueryParkingAlarmLogByPage(const vi::QueryParkingAlarmLogByPageReq& request,
                                              SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& result)
{
    vi::QueryParkingAlarmLogByPageReq copy = request;
    // The client's session replaces whatever the caller's request carried.
    copy.set_sessionid(GetSessionId());
    if (CallAndConvert(&vi::ClientService_Stub::QueryParkingAlarmLogByPage, copy, result, result.m_nErrorCode, false)
        != 0)
        return -1;
    // After a success, m_nPage echoes the caller's page number.
    result.m_nPage = static_cast<int>(request.page());
    return 0;
}

int CSPMWebClient::QueryAlarmLogByPage(const vi::QueryAlarmLogByPageReq& request,
                                       SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& result)
{
    vi::QueryAlarmLogByPageReq copy = request;
    copy.set_sessionid(GetSessionId());
    if (CallAndConvert(&vi::ClientService_Stub::QueryAlarmLogByPage, copy, result, result.m_nErrorCode, false) != 0)
        return -1;
    result.m_nPage = static_cast<int>(request.page());
    return 0;
}

int CSPMWebClient::QueryOperationLogByPage(const vi::QueryOperationLogByPageReq& request,
                                           SPMPageList<tessel::ParkingLotOperationStruct>& result)
{
    vi::QueryOperationLogByPageReq copy = request;
    copy.set_sessionid(GetSessionId());
    return CallAndConvert(&vi::ClientService_Stub::QueryOperationLogByPage, copy, result, result.m_nErrorCode, false);
}

int CSPMWebClient::SaveOperationLog(const tessel::ParkingLotOperationStruct& entry, int& nResultCode)
{
    vi::SaveOperationLogReq request;
    Plinth::CSingleton<CLocal2ProtoBuf>::Instance().SPMData2ProtobufData(request, entry);
    vi::SaveOperationLogRsp response;
    const Exchange exchange = Call(m_pStub, &vi::ClientService_Stub::SaveOperationLog, request, response);
    // Any reply counts as done, a server error code included. Only no reply at all gives -1, and
    // then nResultCode is left untouched.
    if (!exchange.replied)
        return -1;
    nResultCode = exchange.code; // the caller judges it
    return 0;
}

int CSPMWebClient::GetVehicleRecordsByPage(const vi::GetVehicleRecordsByPageReq& request,
                                           ParkingLot::VehicleRecordList& result)
{
    // The request goes as given, session id included; CountedWalk splits the caller's page.
    return CountedWalk("GetVehicleRecordsByPage", &vi::ClientService_Stub::GetVehicleRecordsByPage, request, result,
                       false, VehicleRecordPaging());
}

int CSPMWebClient::QueryVehicleRecognitionData(const vi::QueryVehicleRecognitionDataReq& request,
                                               SPMPageList<ParkingLot::VehicleRecognitionData>& result)
{
    vi::QueryVehicleRecognitionDataReq copy = request;
    copy.set_sessionid(GetSessionId());
    // bSelectNoneFails is true: a 30001 on the first request fails with that code.
    return CountedWalk("QueryVehicleRecognitionData", &vi::ClientService_Stub::QueryVehicleRecognitionData, copy,
                       result, true, RecognitionPaging());
}

int CSPMWebClient::SaveModifyPlateLicense(const vi::SaveModifyPlateLicenseReq& request, int& nErrorCode)
{
    vi::SaveModifyPlateLicenseRsp response;
    return Judge(Call(m_pStub, &vi::ClientService_Stub::SaveModifyPlateLicense, request, response), nErrorCode,
                 false);
}

// ---------------------------------------------------------------------------
// Status

// A recorder status list whose record states could not be asked fails with
// the nested request's code.
template <class TRequest, class TResponse, class TList>
int CSPMWebClient::CallWithRecordStates(const char* pszName, StubMethod<TRequest, TResponse> method,
                                        const TRequest& request, TList& list)
{
    // Opened before the call, so record-state requests made through the converter's hook during
    // this conversion count for this wrapper.
    const CNestedScope nested;
    if (CallAndConvert(method, request, list, list.m_nErrorCode, false) != 0)
        return -1;
    if (nested.Error() != 0) {
        PLINTH_LOG_ERROR(kSPMWebClientLogger, "[CSPMWebClient::%s] record states failed with [%d]", pszName,
                         nested.Error());
        list.m_nErrorCode = nested.Error();
        return -1;
    }
    return 0;
}

int CSPMWebClient::QueryCameraState(const vi::QueryCamerasStateReq& request, SPMCameraStatusList& list)
{
    // Only the search type and resource id carry over from the caller; WalkPages supplies its own
    // paging.
    vi::QueryCamerasStateReq walk;
    walk.set_search_type(request.search_type());
    walk.set_resource_id(request.resource_id());
    return WalkPages("QueryCameraState", &vi::ClientService_Stub::QueryCameraState, walk, list, list.m_nErrorCode,
                     false);
}

int CSPMWebClient::GetDeviceStatus(const vi::GetDeviceStatusReq& request, SPMEncodeDeviceStatusList& list)
{
    vi::GetDeviceStatusReq walk;
    walk.set_search_type(request.search_type());
    walk.set_resource_id(request.resource_id());
    return WalkPages("GetDeviceStatus", &vi::ClientService_Stub::GetDeviceStatus, walk, list, list.m_nErrorCode,
                     false);
}

int CSPMWebClient::QueryDeviceConnectStatus(const vi::QueryAllDeviceConnectStatusReq& request,
                                            SPMEncodeDeviceNetworkStatusList& list)
{
    return CallAndConvert(&vi::ClientService_Stub::QueryDeviceConnectStatus, request, list, list.m_nErrorCode, false);
}

int CSPMWebClient::QueryCvrStatus(const vi::QueryCvrStatusReq& request, SPMCVRServerStatusList& list)
{
    return CallWithRecordStates("QueryCvrStatus", &vi::ClientService_Stub::QueryCvrStatus, request, list);
}

int CSPMWebClient::QueryNvrStatus(const vi::QueryNvrStatusReq& request, SPMNVRServerStatusList& list)
{
    return CallWithRecordStates("QueryNvrStatus", &vi::ClientService_Stub::QueryNvrStatus, request, list);
}

int CSPMWebClient::QuerySSStatus(const vi::QuerySSStatusReq& request, SPMStorageServerStatusList& list)
{
    return CallWithRecordStates("QuerySSStatus", &vi::ClientService_Stub::QuerySSStatus, request, list);
}

int CSPMWebClient::QueryStreamServerStatus(const vi::QueryStreamServerStatusReq& request,
                                           SPMStreamServerStatusList& list)
{
    return CallAndConvert(&vi::ClientService_Stub::QueryStreamServerStatus, request, list, list.m_nErrorCode, false);
}

int CSPMWebClient::GetDashBoard(const vi::GetDashBoardReq& request, SPMDashBoardOverview& overview)
{
    return CallAndConvert(&vi::ClientService_Stub::GetDashBoard, request, overview, overview.m_nErrorCode, false);
}

int CSPMWebClient::QueryPESStatus(const vi::QueryPESStatusReq& request, SPMPESServerStatusList& list)
{
    return CallAndConvert(&vi::ClientService_Stub::QueryPESStatus, request, list, list.m_nErrorCode, false);
}

int CSPMWebClient::QueryRecordStatusByStorageType(const vi::QueryRecordStatusBySTypeReq& request,
                                                  SPMRecordStatusList& states)
{
    int nUnwritten = 0; // this wrapper leaves every code unwritten
    // The converter's hook reaches this call through CallAndConvert and NoteNestedFailure
    // directly; this wrapper serves direct callers.
    return CallAndConvert(&vi::ClientService_Stub::QueryRecordStatusByStorageType, request, states, nUnwritten,
                          false);
}

} // namespace rpc_protobuf
