/*
 * Registry of element and flag records keyed by view name and plug-in name. Init takes the view
 * store's entries and looks up each entry with a view by its key and plug-in name. FindElement
 * scans the element records in order.
 */
#include "ui/MainWindow/ViewElementManager.h"

#include "ui/MainWindow/ViewStoregeManager.h"

#include <tessel/IAbstractWidget.h>

namespace ParkingLot {

void CViewElementManager::Init()
{
    QVector<CViewStoregeManager::Entry> entries;
    CViewStoregeManager::Instance()->GetViewEntries(entries);
    for (const auto& entry : entries) {
        // Entries with a null view are skipped.
        if (entry.first)
            FindElement(entry.first->GetKey(), entry.second);
    }
}

void CViewElementManager::UnInit() {}

const CViewElementManager::ElementRecord* CViewElementManager::FindElement(const QString& viewName,
                                                                           const QString& pluginName) const
{
    // Linear scan with the first match winning; the pointer stays valid only until the list
    // changes.
    for (const ElementRecord& record : m_elements) {
        if (record.viewName == viewName && record.pluginName == pluginName)
            return &record;
    }
    return nullptr;
}

} // namespace ParkingLot
