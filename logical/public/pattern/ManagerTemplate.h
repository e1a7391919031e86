#pragma once

#include "logical/public/pattern/EmptyType.h"
#include "logical/public/pattern/ThreadSafe.h"

#include <Plinth/Assert.h>
#include <Plinth/Singleton.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ParkingLot {

// A keyed registry of shared items. Every operation takes the registry's
// lock itself, so none may be called from code that already holds it (an
// item's destructor may run under the exclusive lock of Remove and Clear and
// must not call its own registry). Items leave the registry as shared
// pointers and stay usable after they are removed.
//
// MaxCount is carried in the type only. SingletonBase is Plinth::CSingleton of
// the manager for process-wide registries, EmptyType for an owned one.
template <class Key, class T, class Manager, class ThreadPolicy = CThreadSafe, int MaxCount = -1,
          class SingletonBase = Plinth::CSingleton<Manager>>
class CManagerTemplate : public SingletonBase {
public:
    using KeyType = Key;
    using ValueType = T;
    using ItemPtr = std::shared_ptr<T>;
    using ItemMap = std::map<Key, ItemPtr>;
    using ItemVector = std::vector<ItemPtr>;
    static constexpr int kMaxCount = MaxCount;

    CManagerTemplate() = default;
    CManagerTemplate(const CManagerTemplate&) = delete;
    CManagerTemplate& operator=(const CManagerTemplate&) = delete;

    // A registry still holding items here was destroyed without its Uninit.
    virtual ~CManagerTemplate() { (void)PLINTH_ASSERT(m_mapData.empty()); }

    // Drops the registry's reference to every item; items nobody else holds
    // are destroyed under the exclusive lock.
    virtual void Clear()
    {
        ItemMap empty;
        WriteLock lock(m_mutex);
        m_mapData.swap(empty);
        // `empty` now holds the old items and dies before the lock is released.
    }

    // True when exactly one item was removed.
    virtual bool Remove(const Key& key)
    {
        WriteLock lock(m_mutex);
        return m_mapData.erase(key) == 1;
    }

    // A key already present keeps its item: false and last error 3.
    bool Add(const Key& key, ItemPtr item)
    {
        WriteLock lock(m_mutex);
        if (m_mapData.find(key) != m_mapData.end()) {
            (void)PLINTH_ASSERT(0);
            m_nLastError = 3;
            return false;
        }
        return m_mapData.insert(std::make_pair(key, std::move(item))).second;
    }

    // Inserts each item under the key its key function gives (a member of T,
    // for example `&CPairEntrace::GetId`); a duplicate key keeps the earlier
    // item and the others are still inserted.
    template <class KeyFunction>
    void AddBatch(const ItemVector& items, KeyFunction keyFunction)
    {
        WriteLock lock(m_mutex);
        for (const ItemPtr& item : items) {
            if (!PLINTH_ASSERT(item))
                continue;
            Key key = std::invoke(keyFunction, *item);
            if (!m_mapData.insert(std::make_pair(std::move(key), item)).second)
                (void)PLINTH_ASSERT(0);
        }
    }

    // The output comes first; it is left as it was when the key is missing.
    bool Find(ItemPtr& item, const Key& key) const
    {
        ReadLock lock(m_mutex);
        auto it = m_mapData.find(key);
        if (it == m_mapData.end())
            return false;
        item = it->second;
        return true;
    }

    // Replaces the output with every item in key order; true when any.
    bool GetAll(ItemVector& items) const
    {
        items.clear();
        ReadLock lock(m_mutex);
        items.reserve(m_mapData.size());
        for (const auto& entry : m_mapData)
            items.push_back(entry.second);
        return !items.empty();
    }

    bool GetAll(ItemMap& items) const
    {
        ReadLock lock(m_mutex);
        items = m_mapData;
        return !items.empty();
    }

    // Adds to the output the items whose predicate (a member of T taking the
    // argument) answers true; the predicate runs on a snapshot, without the
    // lock. True when the output is not empty.
    template <class Arg, class Predicate>
    bool GetIf(ItemMap& items, const Arg& arg, Predicate predicate) const
    {
        ItemMap snapshot;
        {
            ReadLock lock(m_mutex);
            snapshot = m_mapData;
        }
        for (const auto& entry : snapshot) {
            if (!PLINTH_ASSERT(entry.second))
                continue;
            if (std::invoke(predicate, *entry.second, arg))
                items.insert(entry);
        }
        return !items.empty();
    }

    std::size_t GetCount() const
    {
        ReadLock lock(m_mutex);
        return m_mapData.size();
    }

    bool IsEmpty() const
    {
        ReadLock lock(m_mutex);
        return m_mapData.empty();
    }

    // 3 once an Add met a key already present; 0 before.
    int GetLastError() const
    {
        ReadLock lock(m_mutex);
        return m_nLastError;
    }

protected:
    using SharedMutex = typename ThreadPolicy::SharedMutex;
    using ReadLock = typename ThreadPolicy::ReadLock;
    using WriteLock = typename ThreadPolicy::WriteLock;

    ItemMap m_mapData;
    mutable SharedMutex m_mutex;
    int m_nLastError = 0; // 3 after an Add of a key already present
    SharedMutex m_mutexReserved; // kept with the registry's layout; never taken
};

} // namespace ParkingLot
