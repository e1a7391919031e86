/*
 * Maps each EResult to a short English text; any value outside the listed enumerators gives
 * "unknown result".
 */
#include "StandinNet/Result.h"

namespace StandinNet {

const char* ResultText(EResult result)
{
    switch (result) {
    case EResult::Ok: return "ok";
    case EResult::Timeout: return "timed out";
    case EResult::Closed: return "connection closed";
    case EResult::Error: return "connection error";
    case EResult::TooLarge: return "frame too large";
    }
    return "unknown result";
}

} // namespace StandinNet
