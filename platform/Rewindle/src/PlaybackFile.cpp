/*
 * Describes one playback item: a recorded span with its index, name, stream and record type, begin
 * and end times, URL, lock flag, size and an optional shared recorder Source. The four
 * continuous-file kinds differ only in the type code GetFileType returns and in the class Clone
 * builds. Label files reuse the base with a single instant as their span, and add a tag id, a name
 * and the span of the stream that holds them. Search code builds these objects, then sets size,
 * source, lock and index as replies arrive.
 */
#include <Rewindle/PlaybackFile.h>

#include "RecorderSource.h"

namespace Rewindle {

CPlaybackFile::CPlaybackFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                             std::int64_t end, int recordType, const std::string& url, bool locked)
    : m_fileIndex(fileIndex),
      m_fileName(fileName),
      m_streamType(streamType),
      m_begin(begin),
      m_end(end),
      m_recordType(recordType),
      m_url(url),
      m_locked(locked)
{
}

// Memberwise copy: the copy shares the same Source object through the shared_ptr instead of
// duplicating it, so every Clone points to one recorder record.
CPlaybackFile::CPlaybackFile(const CPlaybackFile&) = default;
CPlaybackFile& CPlaybackFile::operator=(const CPlaybackFile&) = default;
CPlaybackFile::~CPlaybackFile() = default;

std::int64_t CPlaybackFile::GetFileBegTime() const { return m_begin; }
std::int64_t CPlaybackFile::GetFileEndTime() const { return m_end; }
int CPlaybackFile::GetRecordFileType() const { return m_recordType; }
unsigned CPlaybackFile::GetFileIndex() const { return m_fileIndex; }
const std::string& CPlaybackFile::GetFileName() const { return m_fileName; }
int CPlaybackFile::GetStreamType() const { return m_streamType; }
const std::string& CPlaybackFile::GetUrl() const { return m_url; }
bool CPlaybackFile::IsLocked() const { return m_locked; }
std::uint64_t CPlaybackFile::GetFileSize() const { return m_size; }
const CPlaybackFile::Source* CPlaybackFile::GetSource() const { return m_source.get(); }
// Takes shared ownership; a camera search gives every file of one result the same Source.
void CPlaybackFile::SetSource(std::shared_ptr<const Source> source) { m_source = std::move(source); }
void CPlaybackFile::SetLocked(bool locked) { m_locked = locked; }
void CPlaybackFile::SetFileSize(std::uint64_t size) { m_size = size; }
void CPlaybackFile::SetFileIndex(unsigned fileIndex) { m_fileIndex = fileIndex; }

// Stamps out a constructor that forwards every argument to the base, a GetFileType that returns
// the given kind, and a Clone that copy-constructs a new object which the caller must delete.
#define LW_CONTINUOUS_FILE(Class, Kind)                                                                                \
    Class::Class(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,                  \
                 std::int64_t end, int recordType, const std::string& url, bool locked)                               \
        : CPlaybackFile(fileIndex, fileName, streamType, begin, end, recordType, url, locked)                         \
    {                                                                                                                  \
    }                                                                                                                  \
    int Class::GetFileType() const { return Kind; }                                                                    \
    CPlaybackFile* Class::Clone() const { return new Class(*this); }

LW_CONTINUOUS_FILE(CDVRContinuousFile, DVRFile)
LW_CONTINUOUS_FILE(CSSContinuousFile, SSFile)
LW_CONTINUOUS_FILE(CCvrContinuousFile, CVRFile)
LW_CONTINUOUS_FILE(CNVRServerContinuousFile, NVRFile)

#undef LW_CONTINUOUS_FILE

CLabelFile::CLabelFile(unsigned fileIndex, unsigned labelId, std::int64_t time, const std::string& name,
                       std::int64_t streamBegin, std::int64_t streamEnd)
    : CPlaybackFile(fileIndex, name, 100, time, time, 0, std::string(), false),
      m_labelId(labelId),
      m_name(name),
      m_streamBegin(streamBegin),
      m_streamEnd(streamEnd)
{
}

int CLabelFile::GetFileType() const { return LabelFile; }
CPlaybackFile* CLabelFile::Clone() const { return new CLabelFile(*this); }
// Returns the label's own name; SetLabelName changes only this, never the base file name set at
// construction.
const std::string& CLabelFile::GetLabelName() const { return m_name; }
void CLabelFile::SetLabelName(const std::string& name) { m_name = name; }
unsigned CLabelFile::GetLabelId() const { return m_labelId; }
std::int64_t CLabelFile::GetStreamBegTime() const { return m_streamBegin; }
std::int64_t CLabelFile::GetStreamEndTime() const { return m_streamEnd; }

} // namespace Rewindle
