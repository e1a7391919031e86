#include <Rewindle/SearchFileCamera.h>
#include <Rewindle/SearchLabelFile.h>

namespace Rewindle {

struct CBaseSearchFile::Impl {};

CBaseSearchFile::CBaseSearchFile() : m_impl(std::make_unique<Impl>()) {}
CBaseSearchFile::~CBaseSearchFile() = default;
CBaseSearchFile::Impl& CBaseSearchFile::State() const { return *m_impl; }
bool CBaseSearchFile::RegisterObserver(CSearchObserver*) { return false; }
bool CBaseSearchFile::SyncUnregisterObserver(CSearchObserver*) { return false; }
void CBaseSearchFile::InterruptSearch() {}
void CBaseSearchFile::ClearFiles() {}
void CBaseSearchFile::DisableParams() {}
bool CBaseSearchFile::GetFiles(std::vector<CPlaybackFile*>& files) const { files.clear(); return false; }
bool CBaseSearchFile::CopyFiles(std::vector<CPlaybackFile*>& files) const { files.clear(); return false; }

CSearchFileCamera::CSearchFileCamera() = default;
CSearchFileCamera::~CSearchFileCamera() = default;
bool CSearchFileCamera::SearchRecordFiles(const tessel::ICamera*, std::int64_t, std::int64_t,
                                          const std::vector<RecordFileType::Type>&) { return false; }
std::uint64_t CSearchFileCamera::CalculateTotalSizeByTime(std::int64_t, std::int64_t) const { return 0; }
bool CSearchFileCamera::LockRecordFile(const std::vector<unsigned>&) { return false; }
bool CSearchFileCamera::UnlockRecordFile(const std::vector<unsigned>&) { return false; }

CSearchLabelFile::CSearchLabelFile() = default;
CSearchLabelFile::~CSearchLabelFile() = default;
bool CSearchLabelFile::SearchLabelFiles(const tessel::ICamera*, std::vector<CPlaybackFile*>, const std::string&) { return false; }
unsigned CSearchLabelFile::InsertLabelFile(std::int64_t, const std::string&) { return static_cast<unsigned>(-1); }
bool CSearchLabelFile::ModifyLabelFile(unsigned, const std::string&) { return false; }
bool CSearchLabelFile::DeleteLabelFiles(unsigned) { return false; }

} // namespace Rewindle
