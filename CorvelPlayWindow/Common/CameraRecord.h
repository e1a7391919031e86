#pragma once

// How the component reads a camera: the fields of tessel::CameraStruct and
// the tessel camera operations it relies on, under the meaning it gives them.
// One place for the mapping, so every part of the component reads the same
// field for the same thing.

#include <tessel/ICamera.h>
#include <tessel/Types.h>

#include <cstdint>

namespace CorvelPlayWindow {
namespace CameraRecord {

inline int CameraId(const tessel::CameraStruct& camera) { return camera.cameraId; }
// The central management server through which the camera is known.
inline int CmsId(const tessel::CameraStruct& camera) { return camera.area.cmsId; }
// The stream media server of the camera's area.
inline int SmsId(const tessel::CameraStruct& camera) { return camera.area.smsId; }
inline int DeviceId(const tessel::CameraStruct& camera) { return camera.channel.device.deviceId; }
// A tessel::Device::DeviceCategory value.
inline int DeviceCategory(const tessel::CameraStruct& camera) { return camera.channel.device.deviceCategory; }
// Bit 0x40 main stream, 0x80 sub-stream, 0x01 third stream offered.
inline std::uint8_t StreamAbility(const tessel::CameraStruct& camera)
{
    return camera.channel.device.multiStreamProto;
}
// The device kind (1 an encoding device) and the number after it.
inline int DeviceKind(const tessel::CameraStruct& camera) { return camera.channel.device.deviceFamily; }
inline int DeviceSubKind(const tessel::CameraStruct& camera) { return camera.channel.device.deviceVariant; }
// The device's playback mode (1 and 2 mean something for device kind 1):
// the encoding-device part's reserved value.
inline int PlaybackMode(const tessel::CameraStruct& camera) { return camera.channel.device.reservedValue; }
// -1 while the device is not logged in.
inline int LoginHandle(const tessel::CameraStruct& camera) { return camera.channel.device.loginHandle; }
// A record without a camera: every operation that needs one stops on it.
inline bool HasCamera(const tessel::CameraStruct& camera) { return camera.cameraId != -1; }

constexpr std::uint8_t kMainStreamBit = 0x40;
constexpr std::uint8_t kSubStreamBit = 0x80;
constexpr std::uint8_t kThirdStreamBit = 0x01;

// The device's first channel number for the camera's kind of channel
// (digital channels count from the digital start).
inline int StartChannel(tessel::ICamera& camera)
{
    return camera.GetChannelType() == 1 ? camera.GetDigitalStartChannel() : camera.GetAnalogStartChannel();
}

} // namespace CameraRecord
} // namespace CorvelPlayWindow
