#pragma once

#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>

#include <QPointer>

namespace CorvelPlayWindow {

// A playback controller that holds search controllers: the record search
// that finds what it plays, and a tag search for the window's tag actions.
class CBaseCameraWithSearchController : public CBaseCameraPlaybackController {
    Q_OBJECT

public:
    explicit CBaseCameraWithSearchController(QObject* parent = nullptr);
    ~CBaseCameraWithSearchController() override;

    // A CSearchCameraFileController (not owned).
    void SetSearchController(QObject* searchController);
    QObject* GetSearchController() const { return m_pSearchController.data(); }
    QObject* GetLabelSearchController() const { return m_pLabelSearchController.data(); }

protected:
    QPointer<QObject> m_pSearchController;
    QPointer<QObject> m_pLabelSearchController;
};

} // namespace CorvelPlayWindow
