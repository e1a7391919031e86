#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QWidget>

class QLabel;
class QTimer;

namespace CorvelGUIToolkit {

// The snapshot notice at the bottom right of the screen: a thumbnail of the
// picture just saved and its path, hidden after a few seconds or by a click.
// One at a time; GUI thread only.
class CORVELGUI_API CSnapshotInfoWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kAutoHideMs = 5000;
    static constexpr int kThumbnailWidth = 240;
    static constexpr int kThumbnailHeight = 180;

    // Shows the picture at path (its path alone when it cannot be read) on
    // the screen that shows parent. An empty path shows nothing.
    static void ShowInformationAtScreenRightBottom(const QString& path, QWidget* parent);
    static CSnapshotInfoWnd* Current();

    QString GetPath() const { return m_strPath; }
    bool HasThumbnail() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit CSnapshotInfoWnd(QWidget* parent);
    void Show(const QString& path);

    QString m_strPath;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pPathLabel = nullptr;
    QTimer* m_pHideTimer = nullptr;
};

} // namespace CorvelGUIToolkit
