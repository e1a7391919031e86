#pragma once

#include <string>

namespace vexanet_detail {

// The SDK's file log. On: lines go to "VexaNetSDK.log" in the folder (made
// when missing); false when the file cannot be opened (the log stays off).
bool SetSdkLog(bool on, const std::string& folder);
bool IsSdkLogOn();
// Appends one time-stamped line while the log is on; callers never pass a
// password, digest or session id.
void WriteSdkLog(const std::string& line);

} // namespace vexanet_detail
