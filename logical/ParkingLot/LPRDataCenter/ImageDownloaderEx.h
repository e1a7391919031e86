#pragma once

#include "logical/ParkingLot/LPRDataCenter/ImageData.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloader.h"
#include "logical/ParkingLot/LPRDataCenter/ImageDownloaderObserver.h"

#include <Plinth/Assert.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace ParkingLot {

// A cache of N pictures in front of a picture downloader, for the plate
// pictures of one page of search results: a request answers at once with
// the pictures still cached and downloads the others, which fill the free
// slots; the callback hears when the job is over.
//
// Every call but the callback's is made on the thread that created the
// cache. Pictures arrive and the callback runs on the notification loop,
// except when a request needs no download: then the callback runs at once.
//
// Handed-out records share their slot's block (ImageData::spBlock): a slot
// refills its block only while no handed-out record holds it, otherwise it
// takes a fresh one, so the bytes a caller holds never change.
template <std::size_t N>
class CImageDownloaderEx : public CImageDownloaderObserver {
public:
    using Callback = std::function<void(const CImageDownloaderObserver::Param&)>;
    using ImageMap = std::map<std::string, ImageData>;

    CImageDownloaderEx() : m_slots(N) { m_downloader.AddObserver(this); }

    // Returns at once: the running job stops after the picture in hand,
    // which nobody here waits for.
    ~CImageDownloaderEx() override
    {
        // From here on no picture and no callback reaches this object.
        m_downloader.RemoveObserverAndWait(this);
        m_downloader.StopDownload();
        // Not named "slots": Qt pages include this header too.
        std::vector<Slot> held;
        {
            std::unique_lock<std::shared_mutex> lock(m_lock);
            held.swap(m_slots);
        }
        held.clear();
        m_callback = nullptr;
    }

    CImageDownloaderEx(const CImageDownloaderEx&) = delete;
    CImageDownloaderEx& operator=(const CImageDownloaderEx&) = delete;

    void SetCallback(Callback callback)
    {
        (void)PLINTH_ASSERT(NULL != callback);
        m_callback = std::move(callback);
    }

    // Puts the cached pictures of `urls` into `images` and leaves in `urls`
    // the URLs still to download, in their order; downloads those. False
    // when the downloader refuses the job (the cached pictures stay valid).
    bool StartDownload(ImageMap& images, std::vector<std::string>& urls)
    {
        if (urls.empty()) {
            Finish();
            return true;
        }
        std::vector<std::string> pending;
        {
            // One section: a late picture must not take a slot between the
            // flags being cleared and the requested slots being marked.
            std::unique_lock<std::shared_mutex> lock(m_lock);
            for (Slot& slot : m_slots)
                slot.bUsed = false;
            for (const std::string& url : urls) {
                Slot* slot = Find(url);
                if (!slot) {
                    pending.push_back(url);
                    continue;
                }
                slot->bUsed = true;
                images[url] = HandOut(*slot);
            }
        }
        urls.swap(pending);
        if (urls.empty()) {
            Finish();
            return true;
        }
        return m_downloader.StartDownload(urls);
    }

    // Puts the pictures of `urls` that the cache holds, free slots included,
    // into `images`. More than N URLs: nothing.
    void GetImages(ImageMap& images, const std::vector<std::string>& urls)
    {
        if (urls.size() > N) {
            (void)PLINTH_ASSERT(0);
            return;
        }
        std::shared_lock<std::shared_mutex> lock(m_lock);
        for (const std::string& url : urls) {
            if (const Slot* slot = Find(url))
                images[url] = HandOut(*slot);
        }
    }

    // The job ends after the picture in hand; the callback still hears it.
    void StopDownload() { m_downloader.StopDownload(); }

    void OnImageDownloaderState(const CImageDownloaderObserver::Param& param) override
    {
        switch (param.nState) {
        case 1: {
            ImageData image;
            if (m_downloader.GetImage(image, param.strUrl))
                StoreImage(image);
            break;
        }
        case 3:
            // A restarted job's predecessor ends after the restart: its end
            // is not the new job's.
            if (m_callback && param.nJob == m_downloader.CurrentJob())
                m_callback(param);
            break;
        default:
            break;
        }
    }

private:
    // A slot's bytes. `leases` counts the handed-out records that share it.
    struct Block {
        explicit Block(std::uint32_t size) : bytes(new char[size]()), nSize(size) {}
        std::unique_ptr<char[]> bytes;
        std::uint32_t nSize;
        std::atomic<int> leases{0};
    };

    struct Slot {
        std::string strUrl;
        std::uint32_t nDataLen = 0;
        bool bUsed = false;
        std::shared_ptr<Block> block; // null until the slot first holds a picture
    };

    // Under the lock, either mode.
    Slot* Find(const std::string& url)
    {
        auto it = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& s) { return s.block && s.strUrl == url; });
        return it == m_slots.end() ? nullptr : &*it;
    }

    // Under the lock, either mode (the count is atomic). The record keeps
    // the block alive and leased until its last copy is gone.
    static ImageData HandOut(const Slot& slot)
    {
        std::shared_ptr<Block> block = slot.block;
        block->leases.fetch_add(1, std::memory_order_relaxed);
        ImageData image;
        image.strUrl = slot.strUrl;
        image.pData = block->bytes.get();
        image.nDataLen = slot.nDataLen;
        image.bUsed = slot.bUsed;
        image.nBufferLen = block->nSize;
        image.spBlock = std::shared_ptr<const void>(block->bytes.get(), [block](const void*) {
            block->leases.fetch_sub(1, std::memory_order_release);
        });
        return image;
    }

    // On the notification loop.
    void StoreImage(const ImageData& image)
    {
        if (!image.pData || image.nDataLen == 0)
            return;
        std::unique_lock<std::shared_mutex> lock(m_lock);
        auto it = std::find_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return !s.bUsed; });
        if (it == m_slots.end())
            return; // every slot belongs to the latest request: dropped
        Slot& slot = *it;
        slot.strUrl = image.strUrl;
        slot.nDataLen = image.nDataLen;
        slot.bUsed = true;
        const std::uint32_t held = slot.block ? slot.block->nSize : 0;
        const std::uint32_t size = held < image.nDataLen ? image.nDataLen * 2 : held;
        // Acquire: a caller's last reads of a returned lease come before this write.
        if (held < image.nDataLen || slot.block->leases.load(std::memory_order_acquire) != 0)
            slot.block = std::make_shared<Block>(size);
        else
            std::memset(slot.block->bytes.get(), 0, size);
        std::memcpy(slot.block->bytes.get(), image.pData, image.nDataLen);
    }

    void Finish()
    {
        if (!m_callback)
            return;
        CImageDownloaderObserver::Param param;
        param.nState = 3;
        m_callback(param);
    }

    std::shared_mutex m_lock;
    std::vector<Slot> m_slots; // exactly N while the cache lives
    CImageDownloader m_downloader;
    Callback m_callback;
};

} // namespace ParkingLot
