#pragma once

#include <QFrame>

#include <memory>

class QSignalMapper;

namespace Ui {
class PlaybackControlToolBarUI;
}

namespace CorvelPlayWindow {

// The row of playback buttons under a single playback window. A button only
// sends its command number (a PlaybackMenuActionType); the owner acts on it,
// and the playback controller's state keys switch the buttons (found through
// the signal mapper by command) on and off.
class CPlaybackControlToolBar : public QFrame {
    Q_OBJECT

public:
    explicit CPlaybackControlToolBar(QWidget* parent = nullptr);
    ~CPlaybackControlToolBar() override;

    // Appends a caller's widget (50 x 28) after the buttons; other objects are ignored.
    void AddToolButton(QObject* widget);
    void SetSpeedText(const QString& text);
    QString GetSpeedText() const;
    QSignalMapper* GetSignalMapper() const { return m_pSignalMapper; }

signals:
    void SignalPlayControlCommand(int iControlType);

private:
    std::unique_ptr<Ui::PlaybackControlToolBarUI> m_pUi;
    QSignalMapper* m_pSignalMapper;
};

} // namespace CorvelPlayWindow
