#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rpc_protobuf {

struct SPMLoginParam;
struct SPMVerifyCode;

// The session requests that keep no state of their own (the session id and
// channel live in the web client): heartbeat and protocol version, and the
// helpers the log-in requests share.
class SPMUserSession {
public:
    // True when the server confirmed the session; else the code (10051 or the server's).
    static bool OnlineHeartbeat(int& nErrorCode);
    // True when the version arrived (in the record's first text).
    static bool GetProtocolVersion(SPMVerifyCode& version);

    // The log-in's password field for its mode: 2 the digest of the upper-case
    // digest and the reversed name, 1 the Base64 of the cipher, 0 empty.
    static std::string PasswordField(const SPMLoginParam& param);
    // The first MAC address of the machine, "abcdefg" when it has none.
    static std::string MacAddress();
    // Where the MAC addresses come from (the machine's by default; empty restores it).
    using MacAddressSource = std::function<std::vector<std::string>()>;
    static void SetMacAddressSource(MacAddressSource source);
};

} // namespace rpc_protobuf
