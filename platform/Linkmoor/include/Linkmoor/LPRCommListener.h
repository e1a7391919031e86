#pragma once

#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/EventServerRecords.h>

namespace linkmoor {

// What an event server's plate module delivers, on the library's thread:
// the plates of the cameras the module subscribed and their picture
// notices. Each callback does nothing unless overridden.
class LINKMOOR_API LPRCommListener : public CommModuleListener {
public:
    static constexpr int kModuleType = kModuleLPR;

    ~LPRCommListener() override;
    int GetModuleType() const override;

    virtual void OnLPRData(const EsLPRDataMsg& data);
    virtual void OnLPRImage(const EsLPRImageMsg& image);
    // Kept for listeners that declare it; the library never calls it. True.
    virtual bool OnLPRReserved(void* param);
};

} // namespace linkmoor
