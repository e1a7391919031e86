/*
 * Builds the camera rows of logic models, with an optional filter that decides which cameras are
 * left out. CStandardLogicModelFactory creates one CStandardCameraModelFactory on first request,
 * parents it to itself and hands it the filter it was built with. That camera factory turns each
 * camera into a new CCameraNickNameItem unless the filter claims the camera's id. The base
 * filter's checks all return false, so with that filter, or with none, every non-null camera gets
 * a row.
 */
#include <Datawick/LogicModelFactory.h>

#include <Datawick/CameraNickNameItem.h>

#include <tessel/ICamera.h>

namespace Datawick {

CLogicModelFilter::CLogicModelFilter(QObject* parent) : QObject(parent) {}
CLogicModelFilter::~CLogicModelFilter() = default;
// Returning false keeps the resource: IsFilteredOut below treats a true answer from FilterCamera
// as leaving the camera out.
bool CLogicModelFilter::FilterArea(tessel::ICmsManager*, int, int) { return false; }
bool CLogicModelFilter::FilterCamera(int) { return false; }
bool CLogicModelFilter::FilterAlarmInput(int) { return false; }
bool CLogicModelFilter::FilterAlarmOutput(int) { return false; }
bool CLogicModelFilter::FilterPos(int) { return false; }

CStandardCameraModelFactory::CStandardCameraModelFactory(QObject* parent, CLogicModelFilter* filter)
    : QObject(parent), m_pFilter(filter)
{
}

CStandardCameraModelFactory::~CStandardCameraModelFactory() = default;

bool CStandardCameraModelFactory::IsFilteredOut(tessel::ICamera* camera) const
{
    // A null filter or a null camera counts as kept; only a true FilterCamera answer for the
    // camera's id drops it.
    return m_pFilter && camera && m_pFilter->FilterCamera(camera->GetCameraId());
}

CCameraNickNameItem* CStandardCameraModelFactory::CreatCameraItem(tessel::ICamera* camera)
{
    if (!camera || IsFilteredOut(camera))
        return nullptr;
    // The caller receives a new item; a null return means that camera gets no row.
    return new CCameraNickNameItem(camera);
}

CLogicModelFactory::CLogicModelFactory(QObject* parent) : QObject(parent) {}
CLogicModelFactory::~CLogicModelFactory() = default;

CStandardLogicModelFactory::CStandardLogicModelFactory(QObject* parent) : CLogicModelFactory(parent) {}

// The filter is only stored here; it reaches the camera factory when CreatCameraModelFactory first
// creates it.
CStandardLogicModelFactory::CStandardLogicModelFactory(CLogicModelFilter* filter, QObject* parent)
    : CLogicModelFactory(parent), m_pFilter(filter)
{
}

CStandardLogicModelFactory::~CStandardLogicModelFactory() = default;

CStandardCameraModelFactory* CStandardLogicModelFactory::CreatCameraModelFactory()
{
    // Created on the first call and parented to this factory, so later calls share it and Qt
    // deletes it with the factory; m_pFilter is read only at this moment.
    if (!m_pCameraFactory)
        m_pCameraFactory = new CStandardCameraModelFactory(this, m_pFilter);
    return m_pCameraFactory;
}

} // namespace Datawick
