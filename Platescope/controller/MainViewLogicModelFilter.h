#pragma once

#include <Datawick/LogicModelFactory.h>

namespace Platescope {

// Keeps in the plug-in's camera tree only what the logged-in user may
// preview (right 10001, asked silently): a camera with the right, and an
// area with at least one such camera. Answers true for what is left out.
class CMainViewLogicModelFilter : public Datawick::CLogicModelFilter {
    Q_OBJECT

public:
    explicit CMainViewLogicModelFilter(QObject* parent = nullptr);
    ~CMainViewLogicModelFilter() override;

    // `cmsId` is only passed on. Left out: no manager, an area the manager
    // does not know or without cameras, or none of whose cameras may be
    // previewed.
    bool FilterArea(tessel::ICmsManager* cms, int cmsId, int areaId) override;
    bool FilterCamera(int cameraId) override;
};

} // namespace Platescope
