#include <Livewell/PreviewICamera.h>

namespace Livewell {

struct CPreviewICamera::Impl {};

CPreviewICamera::CPreviewICamera() : m_impl(std::make_unique<Impl>()) {}
CPreviewICamera::~CPreviewICamera() = default;
bool CPreviewICamera::SetParam(tessel::ICamera*) { return false; }
tessel::ICamera* CPreviewICamera::GetPreviewCamera() const { return nullptr; }
bool CPreviewICamera::RegisterObserver(CPreviewObserver*) { return false; }
bool CPreviewICamera::SyncUnregisterObserver(CPreviewObserver*) { return false; }
bool CPreviewICamera::StartPreview(QWidget*, StreamType, unsigned) { return false; }
bool CPreviewICamera::StopPreview() { return false; }
bool CPreviewICamera::IsPreview() const { return false; }
bool CPreviewICamera::StartRecord() { return false; }
bool CPreviewICamera::StopRecord() { return false; }
bool CPreviewICamera::IsRecord() const { return false; }
bool CPreviewICamera::Snapshot() { return false; }
bool CPreviewICamera::GetLastSnapshotPath(std::string&) const { return false; }
bool CPreviewICamera::OpenSound() { return false; }
bool CPreviewICamera::CloseSound() { return false; }
bool CPreviewICamera::IsOpenSound() const { return false; }
bool CPreviewICamera::SetVolume(unsigned short) { return false; }
unsigned short CPreviewICamera::GetVolume() const { return 0; }
bool CPreviewICamera::SetStreamType(StreamType) { return false; }
int CPreviewICamera::GetLastStreamTypeOfRealStream() const { return -1; }
bool CPreviewICamera::Display(bool) { return false; }
bool CPreviewICamera::IsDisplay() const { return false; }
bool CPreviewICamera::SetDisplayRegion(float, float, float, float) { return false; }
bool CPreviewICamera::SetRegion(const std::vector<Mediafen::Sharp>&, unsigned) { return false; }
bool CPreviewICamera::RegisterDrawFun(Mediafen::DrawFun, std::intptr_t) { return false; }
bool CPreviewICamera::RefreshPlay() { return false; }
void CPreviewICamera::ClearAllBuffer() {}
bool CPreviewICamera::GetPictureSize(unsigned&, unsigned&) const { return false; }
int CPreviewICamera::GetPlayPort() const { return -1; }

} // namespace Livewell
