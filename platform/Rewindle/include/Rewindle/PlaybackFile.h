#pragma once

#include <Rewindle/Rewindle.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Rewindle {

namespace RecordFileType {
// Why a recording was made.
enum Type : int {
    Schedule = 1,
    MotionDetection = 2,
    AlarmOrMotion = 3,
    Alarm = 4,
    AlarmAndMotion = 5,
    Command = 8,
    Event = 20,
};
} // namespace RecordFileType

// A span of one camera's recordings on one recorder: found by a record
// search, or built by the console from a playback address. Files found by a
// search belong to the search object; files the console builds are its own.
class REWINDLE_API CPlaybackFile {
public:
    // File kinds (GetFileType).
    enum FileType : int {
        DVRFile = 0,   // on the camera's encoding device
        SSFile = 1,    // on a storage server
        CVRFile = 2,
        NVRFile = 6,
        LabelFile = 7, // a tag
    };

    virtual ~CPlaybackFile();

    virtual int GetFileType() const = 0;
    // A copy of the same class, owned by the caller.
    virtual CPlaybackFile* Clone() const = 0;

    std::int64_t GetFileBegTime() const; // seconds since 1970
    std::int64_t GetFileEndTime() const;
    int GetRecordFileType() const;       // a RecordFileType::Type value
    unsigned GetFileIndex() const;       // its index in the search's list
    const std::string& GetFileName() const;
    int GetStreamType() const;           // 100: the camera's own
    // The playback address; empty when the library finds the recorder from
    // the camera. Holds credentials: never log or show it.
    const std::string& GetUrl() const;
    bool IsLocked() const;
    std::uint64_t GetFileSize() const;   // bytes; 0 when unknown

    struct Source;                          // where the library fetches it from
    const Source* GetSource() const;        // null for files built from an address
    void SetSource(std::shared_ptr<const Source> source);
    void SetLocked(bool locked);
    void SetFileSize(std::uint64_t size);
    void SetFileIndex(unsigned fileIndex);

protected:
    CPlaybackFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                  std::int64_t end, int recordType, const std::string& url, bool locked);
    CPlaybackFile(const CPlaybackFile&);
    CPlaybackFile& operator=(const CPlaybackFile&);

private:
    unsigned m_fileIndex;
    std::string m_fileName;
    int m_streamType;
    std::int64_t m_begin;
    std::int64_t m_end;
    int m_recordType;
    std::string m_url;
    bool m_locked;
    std::uint64_t m_size = 0;
    std::shared_ptr<const Source> m_source;
};

// The span of one camera on its encoding device; the address names the
// device through a stream media server ("…/file/dvr://…").
class REWINDLE_API CDVRContinuousFile : public CPlaybackFile {
public:
    CDVRContinuousFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                       std::int64_t end, int recordType, const std::string& url, bool locked);
    int GetFileType() const override;
    CPlaybackFile* Clone() const override;
};

// On a storage server ("…/file/tracks/<track>?range=…&recordtype=…").
class REWINDLE_API CSSContinuousFile : public CPlaybackFile {
public:
    CSSContinuousFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                      std::int64_t end, int recordType, const std::string& url, bool locked);
    int GetFileType() const override;
    CPlaybackFile* Clone() const override;
};

// On a CVR, through a stream media server ("…/file/cvr://…/tracks/<track>").
class REWINDLE_API CCvrContinuousFile : public CPlaybackFile {
public:
    CCvrContinuousFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                       std::int64_t end, int recordType, const std::string& url, bool locked);
    int GetFileType() const override;
    CPlaybackFile* Clone() const override;
};

// On an NVR, through a stream media server (the address has the CVR form).
class REWINDLE_API CNVRServerContinuousFile : public CPlaybackFile {
public:
    CNVRServerContinuousFile(unsigned fileIndex, const std::string& fileName, int streamType, std::int64_t begin,
                             std::int64_t end, int recordType, const std::string& url, bool locked);
    int GetFileType() const override;
    CPlaybackFile* Clone() const override;
};

// A tag: a named moment of a recording. Its file times are the moment; its
// stream times are the span of the record file that holds it.
class REWINDLE_API CLabelFile : public CPlaybackFile {
public:
    CLabelFile(unsigned fileIndex, unsigned labelId, std::int64_t time, const std::string& name,
               std::int64_t streamBegin, std::int64_t streamEnd);
    int GetFileType() const override;
    CPlaybackFile* Clone() const override;

    const std::string& GetLabelName() const;
    void SetLabelName(const std::string& name);
    unsigned GetLabelId() const;
    std::int64_t GetStreamBegTime() const;
    std::int64_t GetStreamEndTime() const;

private:
    unsigned m_labelId;
    std::string m_name;
    std::int64_t m_streamBegin;
    std::int64_t m_streamEnd;
};

} // namespace Rewindle
