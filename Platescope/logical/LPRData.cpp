/*
 * Gives CLPRData a fixed-size block pool. Its class operator new and delete take blocks from and
 * return them to one process-wide, mutex-guarded free list. The list grows in chunks that are
 * freed only when the pool is destroyed at exit. Requests of any other size, as a derived class
 * would make, go to the global operators. Also copies a record's fields into an LPRDataStruct.
 */
#include "Platescope/logical/LPRData.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace Platescope {
namespace {

// Fixed-size blocks for plate records: a free list over chunks that are
// only given back at exit.
class CBlockPool {
public:
    // Rounded up to max_align_t alignment and at least one pointer wide, since a free block holds
    // its next link. With 16-byte alignment, 90 bytes become 96.
    explicit CBlockPool(std::size_t blockSize)
        : m_blockSize(std::max(RoundUp(blockSize), sizeof(Free)))
    {
    }
    ~CBlockPool() = default; // the chunks go with the vector

    void* Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Grows only when the free list is empty, so the pool allocates nothing until the first
        // record.
        if (!m_free)
            Grow();
        Free* block = m_free;
        m_free = block->next;
        return block;
    }

    void Give(void* block)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Free* free = static_cast<Free*>(block);
        free->next = m_free;
        m_free = free;
    }

    std::size_t Capacity()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_capacity;
    }

private:
    struct Free {
        Free* next;
    };

    static std::size_t RoundUp(std::size_t size)
    {
        const std::size_t align = alignof(std::max_align_t);
        return (size + align - 1) / align * align;
    }

    // 32 blocks at first, then as many as are held: std::bad_alloc without memory.
    void Grow()
    {
        // Capacity doubles: 32, then 64, 128 and so on.
        const std::size_t count = m_capacity == 0 ? 32 : m_capacity;
        std::unique_ptr<unsigned char[]> chunk(new unsigned char[count * m_blockSize]);
        for (std::size_t i = 0; i < count; ++i) {
            // Each block is pushed onto the free list, so the last block of a chunk is handed out
            // first.
            Free* block = reinterpret_cast<Free*>(chunk.get() + i * m_blockSize);
            block->next = m_free;
            m_free = block;
        }
        m_chunks.push_back(std::move(chunk));
        m_capacity += count;
    }

    const std::size_t m_blockSize;
    std::mutex m_lock;
    Free* m_free = nullptr;
    std::size_t m_capacity = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
};

CBlockPool& Pool()
{
    // Created on first use with thread-safe initialisation, and destroyed at exit together with
    // its chunks.
    static CBlockPool pool(sizeof(CLPRData));
    return pool;
}

} // namespace

CLPRData::CLPRData(std::string recordId, std::string plateNumber, int plateColor, int vehicleType, int vehicleColor,
                   int vehicleLogo, std::int64_t captureTime, int cameraId)
    : m_strID(std::move(recordId)), m_llCaptureTime(captureTime), m_iPlateColor(plateColor),
      m_iVehicleType(vehicleType), m_iVehicleColor(vehicleColor), m_iVehicleLogo(vehicleLogo), m_iCameraID(cameraId),
      m_strPlateNumber(std::move(plateNumber))
{
}

CLPRData::~CLPRData() = default;

void* CLPRData::operator new(std::size_t size)
{
    // A derived class of another size would not fit a block.
    if (size != sizeof(CLPRData))
        return ::operator new(size);
    return Pool().Take();
}

void CLPRData::operator delete(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    // The size test mirrors operator new, so each block goes back to where it came from.
    if (size != sizeof(CLPRData))
        ::operator delete(block);
    else
        Pool().Give(block);
}

LPRDataStruct CLPRData::ToLPRDataStruct() const
{
    return LPRDataStruct(m_strID, m_strPlateNumber, m_iPlateColor, m_iVehicleType, m_iVehicleColor, m_iVehicleLogo,
                         m_llCaptureTime, m_iCameraID);
}

// Counts every block allocated, free or in use; it never shrinks.
std::size_t CLPRData::PoolCapacity()
{
    return Pool().Capacity();
}

} // namespace Platescope
