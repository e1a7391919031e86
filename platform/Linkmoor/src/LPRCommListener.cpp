/*
 * Default handlers for the LPR listener: GetModuleType reports kModuleType, data and image
 * messages are ignored, and OnLPRReserved returns true.
 */
#include <Linkmoor/LPRCommListener.h>

namespace linkmoor {

LPRCommListener::~LPRCommListener() = default;

int LPRCommListener::GetModuleType() const
{
    return kModuleType;
}

void LPRCommListener::OnLPRData(const EsLPRDataMsg&) {}
void LPRCommListener::OnLPRImage(const EsLPRImageMsg&) {}

bool LPRCommListener::OnLPRReserved(void*)
{
    return true;
}

} // namespace linkmoor
