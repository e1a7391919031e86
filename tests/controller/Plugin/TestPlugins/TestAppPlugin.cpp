/*
 * Implements an application plug-in that writes most host calls to the journal as "<name>
 * <operation>[ <pointer>]". The host hands manager interfaces in through the Set methods, and the
 * CMS, SMS, storage, NVR, CVR and event-server ones are kept in members. Initialize, unless
 * LW_PLUGIN_INIT_RESULT is false, registers a walker under LW_PLUGIN_NAME that reads the root
 * areas, their cameras and each server list through those members. Uninitialize removes the walker
 * again. The Set calls must come before a test runs the walk, or the matching id lists stay empty.
 */
#include "TestAppPlugin.h"

#include "PluginJournal.h"

#include <tessel/ICVRServerManager.h>
#include <tessel/ICamera.h>
#include <tessel/ICmsManager.h>
#include <tessel/IArea.h>
#include <tessel/IEventServerManager.h>
#include <tessel/INVRServerManager.h>
#include <tessel/ISMSManager.h>
#include <tessel/IStorageServerManager.h>

#include <cstdio>

namespace {

// Appends the serverId of each record the manager lists. A null manager or a failed listing leaves
// ids unchanged and returns false. The walk ignores that result, so a missing manager only shows
// up as an empty list.
template <class Manager, class Struct>
bool Ids(Manager* manager, std::vector<int>& ids)
{
    std::vector<Struct> records;
    if (!manager || !manager->GetAllServerStructs(records))
        return false;
    for (const Struct& record : records)
        ids.push_back(record.serverId);
    return true;
}

} // namespace

std::string TestAppPlugin::GetName()
{
    return LW_PLUGIN_NAME;
}

void TestAppPlugin::Record(const std::string& operation, const void* argument)
{
    std::string line = std::string(LW_PLUGIN_NAME) + " " + operation;
    if (argument) {
        char text[32];
        // The 32-byte buffer holds the leading space and the pointer text. snprintf truncates
        // rather than overflowing, and printing the pointer lets a test see which interface object
        // was handed in.
        std::snprintf(text, sizeof text, " %p", argument);
        line += text;
    }
    lwtest::JournalAdd(line);
}

void TestAppPlugin::SetSystemManager(tessel::ISystemManager* manager) { Record("SetSystemManager", manager); }
void TestAppPlugin::SetLogManager(tessel::ILogManager* manager) { Record("SetLogManager", manager); }
void TestAppPlugin::SetUserManager(tessel::IUserManager* manager) { Record("SetUserManager", manager); }

void TestAppPlugin::SetCmsManager(tessel::ICmsManager* manager)
{
    // Kept, not owned, for the walker that Initialize registers; until this call the walk returns
    // ok false.
    m_cms = manager;
    Record("SetCmsManager", manager);
}

void TestAppPlugin::SetSMSManager(tessel::ISMSManager* manager)
{
    m_sms = manager;
    Record("SetSMSManager", manager);
}

void TestAppPlugin::SetStorageServerManager(tessel::IStorageServerManager* manager)
{
    m_storage = manager;
    Record("SetStorageServerManager", manager);
}

void TestAppPlugin::SetNVRServerManager(tessel::INVRServerManager* manager)
{
    m_nvr = manager;
    Record("SetNVRServerManager", manager);
}

void TestAppPlugin::SetCVRServerManager(tessel::ICVRServerManager* manager)
{
    m_cvr = manager;
    Record("SetCVRServerManager", manager);
}

void TestAppPlugin::SetEventServerManager(tessel::IEventServerManager* manager)
{
    m_eventServers = manager;
    Record("SetEventServerManager", manager);
}

tessel::IUIItemProvider* TestAppPlugin::GetUIItemProvider()
{
    Record("GetUIItemProvider");
    // The plug-in is its own item provider, so the host reaches the same object through its
    // IUIItemProvider base.
    return this;
}

void TestAppPlugin::GetItemNames(std::vector<std::string>& names)
{
    // Each build of this plug-in also offers "Shared", so plug-ins built with different
    // LW_PLUGIN_ITEM values have one item name in common.
    names.push_back(LW_PLUGIN_ITEM);
    names.push_back("Shared");
}

bool TestAppPlugin::Initialize()
{
    Record("Initialize");
    // Initialize is recorded before this check, so a failing build still leaves its Initialize
    // line but registers no walk.
    if (!LW_PLUGIN_INIT_RESULT)
        return false;
    // The walker captures this, so it has to be withdrawn, as Uninitialize does, before the
    // plug-in object goes away.
    lwtest::JournalSetWalker(LW_PLUGIN_NAME, [this] {
        lwtest::SiteWalk walk;
        if (!m_cms)
            return walk;
        std::vector<tessel::IArea*> areas;
        // A failed root-area query also ends the walk with ok false and no ids.
        if (!m_cms->GetRootAreas(areas, 0))
            return walk;
        for (tessel::IArea* area : areas) {
            walk.areaIds.push_back(area->GetId());
            std::vector<tessel::ICamera*> cameras;
            // The result of the camera query is not checked; if the query fails, that area just
            // adds no camera ids.
            m_cms->GetAreaCameras(cameras, area->GetId());
            for (tessel::ICamera* camera : cameras) {
                walk.cameraIds.push_back(camera->GetCameraId());
                // Each camera and area that the CMS manager handed out is released once its id has
                // been read, and an area's cameras are released before the area itself.
                m_cms->ReleaseCamera(camera);
            }
            m_cms->ReleaseArea(area);
        }
        // The server lists do not affect ok: once the root areas were read, ok is true even if a
        // manager is missing or its listing fails.
        Ids<tessel::ISMSManager, tessel::StreamMediaServerStruct>(m_sms, walk.smsIds);
        Ids<tessel::IStorageServerManager, tessel::StorageServerStruct>(m_storage, walk.storageIds);
        Ids<tessel::IEventServerManager, tessel::EventServerStruct>(m_eventServers, walk.eventServerIds);
        Ids<tessel::INVRServerManager, tessel::NVRServerStruct>(m_nvr, walk.nvrIds);
        Ids<tessel::ICVRServerManager, tessel::CVRServerStruct>(m_cvr, walk.cvrIds);
        walk.ok = true;
        return walk;
    });
    return true;
}

bool TestAppPlugin::Uninitialize()
{
    Record("Uninitialize");
    // After this, JournalWalk for this name returns a walk with ok false.
    lwtest::JournalSetWalker(LW_PLUGIN_NAME, nullptr);
    return true;
}

bool TestAppPlugin::CreateUI()
{
    Record("CreateUI");
    return true;
}

bool TestAppPlugin::DestroyUI()
{
    Record("DestroyUI");
    return true;
}
