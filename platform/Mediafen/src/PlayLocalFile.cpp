#include <Mediafen/PlayLocalFile.h>

namespace Mediafen {

struct CPlayLocalFile::Impl {};

CPlayLocalFile::CPlayLocalFile(StateCallback, std::intptr_t) : m_impl(std::make_unique<Impl>()) {}
CPlayLocalFile::~CPlayLocalFile() = default;
bool CPlayLocalFile::StartPlayLocalFile(const std::string&, QWidget*) { return false; }
bool CPlayLocalFile::StopPlay() { return true; }
int CPlayLocalFile::GetDecoderCompany() const { return -1; }
std::int64_t CPlayLocalFile::GetBegTime() const { return -1; }
std::int64_t CPlayLocalFile::GetEndTime() const { return -1; }
bool CPlayLocalFile::SnapshotByCBFunc(const std::string&, int) { return false; }
std::int64_t CPlayLocalFile::GetOSDTime() const { return -1; }

} // namespace Mediafen
