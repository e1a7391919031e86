/*
 * Offers the client settings as a fixed table of pure virtual getters. A few carry names: auto
 * log-in, highlight, the saved video and picture paths, the parking-lot alarm sound file and the
 * audio engine. The rest are only numbered slots, and an implementation must override every slot.
 * Code built separately calls these by their position in the virtual table, so reordering,
 * inserting or removing a declaration changes which function it reaches.
 */
#pragma once

#include <tessel/Export.h>

#include <string>

namespace tessel {

// Local client settings as the outside libraries and plug-ins read them.
class TESSEL_API ISystemConfig {
public:
    // How a video picture fills its pane.
    enum DisplayScale : int {
        // The values are fixed at 0 to 3, so the choice can be kept and passed as a plain int.
        FillPane = 0,
        Ratio4To3 = 1,
        Ratio16To9 = 2,
        PictureRatio = 3,
    };

    virtual ~ISystemConfig();
    virtual int SystemConfigReserved1() = 0;
    virtual int SystemConfigReserved2() = 0;
    virtual int SystemConfigReserved3() = 0;
    virtual bool SystemConfigReserved4() = 0;
    virtual bool GetEnableAutoLogin() = 0;
    virtual bool SystemConfigReserved6() = 0;
    virtual int SystemConfigReserved7() = 0;
    virtual int SystemConfigReserved8() = 0;
    virtual bool SystemConfigReserved9() = 0;
    virtual bool SystemConfigReserved10() = 0;
    virtual bool GetEnableHighlight() = 0;
    virtual int SystemConfigReserved12() = 0;
    virtual bool SystemConfigReserved13() = 0;
    virtual bool SystemConfigReserved14() = 0;
    virtual int SystemConfigReserved15() = 0;
    virtual bool SystemConfigReserved16() = 0;
    virtual std::string GetVideoSavedPath() = 0;
    virtual std::string GetPictureSavedPath() = 0;
    virtual std::string SystemConfigReserved19() = 0;
    virtual std::string SystemConfigReserved20() = 0;
    virtual std::string SystemConfigReserved21() = 0;
    virtual std::string SystemConfigReserved22() = 0;
    virtual std::string SystemConfigReserved23() = 0;
    virtual std::string SystemConfigReserved24() = 0;
    virtual std::string SystemConfigReserved25() = 0;
    virtual std::string SystemConfigReserved26() = 0;
    virtual std::string SystemConfigReserved27() = 0;
    virtual std::string GetParkingLotAlarmSoundFile() = 0;
    virtual std::string SystemConfigReserved29() = 0;
    virtual bool GetUsingAudioEngine() = 0;
    virtual std::string SystemConfigReserved31() = 0;
    virtual std::string SystemConfigReserved32() = 0;
    virtual int SystemConfigReserved33() = 0;
    virtual std::string SystemConfigReserved34() = 0;
    virtual std::string SystemConfigReserved35() = 0;
    // The last three slots take an untyped pointer. Nothing here fixes what it points to, so
    // caller and implementation must agree on it.
    virtual bool SystemConfigReserved36(void* param) = 0;
    virtual bool SystemConfigReserved37(void* param) = 0;
    virtual bool SystemConfigReserved38(void* param) = 0;
};

} // namespace tessel
