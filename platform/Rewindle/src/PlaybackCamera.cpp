#include <Rewindle/PlaybackCamera.h>

namespace Rewindle {

struct CPlaybackCamera::Impl {};

CPlaybackCamera::CPlaybackCamera() : m_impl(std::make_unique<Impl>()) {}
CPlaybackCamera::~CPlaybackCamera() = default;
bool CPlaybackCamera::SetParams(QWidget*, const tessel::ICamera*, const std::vector<CPlaybackFile*>&) { return false; }
bool CPlaybackCamera::RegisterObserver(CPlaybackObserver*) { return false; }
bool CPlaybackCamera::SyncUnregisterObserver(CPlaybackObserver*) { return false; }
void CPlaybackCamera::DisableParams() {}
bool CPlaybackCamera::StartSequencePlayback(std::int64_t, bool) { return false; }
bool CPlaybackCamera::StartReversePlayback(std::int64_t) { return false; }
bool CPlaybackCamera::SetPlaybackTime(std::int64_t, bool, bool) { return false; }
bool CPlaybackCamera::StopPlayback(bool) { return false; }
bool CPlaybackCamera::Pause(bool) { return false; }
bool CPlaybackCamera::Fast() { return false; }
bool CPlaybackCamera::Slow() { return false; }
int CPlaybackCamera::SetSpeedTo(int, bool) { return 0; }
bool CPlaybackCamera::Frame() { return false; }
bool CPlaybackCamera::Normal() { return false; }
bool CPlaybackCamera::Snapshot() { return false; }
bool CPlaybackCamera::GetLastSnapshotPath(std::string&) const { return false; }
bool CPlaybackCamera::StartClips() { return false; }
bool CPlaybackCamera::StopClips() { return false; }
bool CPlaybackCamera::OpenSound() { return false; }
bool CPlaybackCamera::CloseSound() { return false; }
bool CPlaybackCamera::SetVolume(unsigned short) { return false; }
unsigned short CPlaybackCamera::GetVolume() const { return 0; }
bool CPlaybackCamera::GetPictureSize(unsigned&, unsigned&) const { return false; }
bool CPlaybackCamera::SetDisplayRegion(float, float, float, float) { return false; }
bool CPlaybackCamera::SetRegion(const std::vector<Mediafen::Sharp>&, unsigned) { return false; }
bool CPlaybackCamera::RegisterDrawFun(Mediafen::DrawFun, std::intptr_t, unsigned) { return false; }
bool CPlaybackCamera::RefreshPlay() { return false; }
bool CPlaybackCamera::IsEnable() const { return false; }
bool CPlaybackCamera::IsAbortToPlayback() const { return false; }
bool CPlaybackCamera::IsPlaybacking() const { return false; }
bool CPlaybackCamera::IsSequencePlaybacking() const { return false; }
bool CPlaybackCamera::IsReversePlaybacking() const { return false; }
bool CPlaybackCamera::IsPause() const { return false; }
bool CPlaybackCamera::IsFrame() const { return false; }
bool CPlaybackCamera::IsClips() const { return false; }
bool CPlaybackCamera::IsOpenSound() const { return false; }
int CPlaybackCamera::GetPlaybackSpeed() const { return 0; }
std::int64_t CPlaybackCamera::GetOSDTime() const { return -1; }
int CPlaybackCamera::GetPort() const { return -1; }
int CPlaybackCamera::GetStreamHandle() const { return -1; }
CPlaybackFile* CPlaybackCamera::GetCurPlayFile() const { return nullptr; }

} // namespace Rewindle
