#include "logical/ParkingLot/LPRDataCenter/ImageBuffer.h"

#include <Plinth/Assert.h>

#include <cstring>
#include <mutex>

namespace ParkingLot {
namespace {

std::shared_ptr<char[]> NewBlock()
{
    return std::shared_ptr<char[]>(new char[details::kImageBufferSize]());
}

} // namespace

CImageBuffer::CImageBuffer() : m_block(NewBlock()) {}

bool CImageBuffer::HasRoom(std::uint32_t uImageSize) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return uImageSize < m_nFree;
}

bool CImageBuffer::Store(const std::string& strUrl, const char* pData, std::uint32_t uImageSize,
                         const char** ppStored)
{
    if (ppStored)
        *ppStored = nullptr;
    if (!PLINTH_ASSERT(uImageSize < details::kImageBufferSize))
        return false;
    if (!pData || !HasRoom(uImageSize))
        return false;

    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // Checked again under the exclusive lock: the room may have gone.
    if (uImageSize >= m_nFree)
        return false;
    if (m_index.count(strUrl) != 0) {
        (void)PLINTH_ASSERT(0);
        return false;
    }
    char* target = m_block.get() + m_nWritePos;
    std::memcpy(target, pData, uImageSize);
    m_index.emplace(strUrl, Entry{m_nWritePos, uImageSize});
    m_nWritePos += uImageSize;
    m_nFree -= uImageSize;
    if (ppStored)
        *ppStored = target;
    return true;
}

bool CImageBuffer::Lookup(const std::string& strUrl, ImageData& out) const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    const auto it = m_index.find(strUrl);
    if (it == m_index.end())
        return false;
    out.strUrl = strUrl;
    out.pData = m_block.get() + it->second.nOffset;
    out.nDataLen = it->second.nLength;
    out.spBlock = m_block;
    return true;
}

void CImageBuffer::Reset()
{
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // Always a new block, never the old one cleared: readers keep pictures of
    // the old one, and a count of its holders read here orders nothing
    // against a reader that has just let go (its last reads may still be
    // under way), so nothing may write the old block again.
    m_block = NewBlock();
    m_index.clear();
    m_nWritePos = 0;
    m_nFree = details::kImageBufferSize;
}

std::uint32_t CImageBuffer::FreeBytes() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_nFree;
}

std::size_t CImageBuffer::Count() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_index.size();
}

} // namespace ParkingLot
