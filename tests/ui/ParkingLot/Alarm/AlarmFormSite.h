#pragma once

// What the tests of the two alarm forms over a downloaded test site share:
// the site with one more area, its download into the console, and the
// look-ups of the forms' children and source-tree nodes.

#include "DownloadTestSupport.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/InitLogical.h"

#include <Datawick/ItemDataRoles.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace alarmtest {

// The generated test site with one more area, which the site gives no
// camera.
inline sitesim::SiteDescription SiteWithArea(int areaId, const char* indexCode, const char* name)
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    sitesim::SiteArea area;
    area.id = areaId;
    area.indexCode = indexCode;
    area.name = name;
    site.areas.push_back(area);
    return site;
}

// The shared test site logged in to and downloaded into the console, whose
// resource look-ups and interfaces are then ready.
inline ::testing::AssertionResult DownloadIntoConsole(const sitesim::SiteDescription& site)
{
    if (!lwtest::SharedSite(site).Ready())
        return ::testing::AssertionFailure() << "the test site is not ready";
    lwtest::CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = lwtest::RunDownload(recorder, started);
    if (!started)
        return ::testing::AssertionFailure() << "the download did not start";
    if (notices.empty() || notices.back() != '0')
        return ::testing::AssertionFailure() << "download notices: " << notices;
    ParkingLot::InstallResourceLookups();
    ParkingLot::CInterfaceSet::Instance().Init();
    return ::testing::AssertionSuccess();
}

template <class T>
T* Child(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, child) << name;
    return child;
}

// A caption as the operator reads it: elided captions carry the whole text
// as their tool tip.
inline QString Caption(const QWidget& form, const char* name)
{
    const QLabel* label = Child<QLabel>(form, name);
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

// The first node of that type in a source tree, depth first (with a test on
// its data when given).
inline QModelIndex FindNode(const QAbstractItemModel& model, unsigned type,
                            const std::function<bool(const QModelIndex&)>& test = nullptr,
                            const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        if (node.data(Datawick::RoleNodeType).toUInt() == type && (!test || test(node)))
            return node;
        const QModelIndex below = FindNode(model, type, test, node);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The decimal ids of the selected items.
template <class Range, class Select>
std::vector<std::string> Texts(const Range& range, Select select)
{
    std::vector<std::string> ids;
    for (const auto& item : range)
        if (select(item))
            ids.push_back(std::to_string(item.id));
    return ids;
}

} // namespace alarmtest
