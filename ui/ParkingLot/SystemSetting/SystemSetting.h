#pragma once

#include <QString>
#include <QWidget>

class QButtonGroup;

namespace Ui {
class CSystemConfig;
}

namespace ParkingLot {

// The "System Settings" tab: edits the client settings and the two lane
// shortcut keys held by the system manager, and stores them on Save.
class CSystemSetting : public QWidget {
    Q_OBJECT

public:
    explicit CSystemSetting(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CSystemSetting() override;

    // Largest alarm sound file that "Selection" takes.
    static constexpr qint64 kMaxVoiceFileBytes = 10485760;

public Q_SLOTS:
    void OnUpdateAfterSwitchUser();

private Q_SLOTS:
    void OnInitialization();
    void OnShowLocalVoice(int id);
    void OnGetLocalVoicepath();
    void OnSave();
    void OnDefault();
    void OnIsInHotcutUsing(bool checked);
    void OnIsOutHotcutUsing(bool checked);
    void OnInHotcutTextChanged(const QString& newText, const QString& oldText);
    void OnOutHotcutTextChanged(const QString& newText, const QString& oldText);

private:
    // Asks about folders on drives short of space; false when a setter
    // refused a folder.
    bool SaveFolders();
    // Binds the entry's key to the operation; true when the table changed.
    bool StoreShortcut(const QString& keyName, int operation);
    void ResetPathCombo(bool video);
    void Toast(const QString& text);

    Ui::CSystemConfig* m_pUi;
    QButtonGroup* m_pButtonGroup;
    bool m_bLoading = false;
};

} // namespace ParkingLot
