#pragma once

struct VehicleImage;

namespace Platescope {

class CLPRData;

// Who takes the plate data centre's records. Both calls come on the
// event-server link's thread while the data centre's mutex is held: return
// quickly, and add or remove no listener from inside.
class CLPRDataListener {
public:
    virtual ~CLPRDataListener() = default;
    // `data` lives only for the call; copy it (ToLPRDataStruct) to keep it.
    virtual void OnLPRData(CLPRData* data) = 0;
    virtual void OnLPRImage(const VehicleImage& image) = 0;
};

} // namespace Platescope
