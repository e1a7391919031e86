#pragma once

#include "ui/MainWindow/Title/SystemState/TitleLabel.h"

class QAction;
class QActionGroup;

namespace CorvelGUIToolkit {
class CAction;
class CMenu;
} // namespace CorvelGUIToolkit

namespace ParkingLot {

// The title's settings icon: its menu sizes the main window, opens the user
// manual (also on F1) and About, and on multi-language installations
// switches the language for the next start.
class CResolutionLabel : public CTitleLabel {
    Q_OBJECT

public:
    explicit CResolutionLabel(QWidget* parent = nullptr);
    ~CResolutionLabel() override;

    CorvelGUIToolkit::CMenu* GetMenu() const { return m_pMenu; }
    QActionGroup* GetSizeGroup() const { return m_pSizeGroup; }
    // Null on a single-language installation.
    QActionGroup* GetLanguageGroup() const { return m_pLanguageGroup; }
    // The text of the checked size entry, empty when none is checked.
    QString CheckedSizeText() const;

    // The manual's file in the program folder.
    static QString UserManualPath();

public Q_SLOTS:
    void OnUpdateResolution();
    void OnShowResolution(int width, int height);
    void OnResolutionClicked();
    void OnChangSizeTo1024();
    void OnChangSizeTo1280_800();
    void OnChangSizeTo1280();
    void OnChangSizeTo1440();
    void OnChangSizeTo1680();
    void OnChangSizeToFull();
    void OnAbout();
    void OnUserManual();
    void OnLanguageTriggered(QAction* entry);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SizeEntry {
        int width;
        int height;
        CorvelGUIToolkit::CAction* action;
    };

    void InitLanguageMenu();
    void UpdateLanguageCheck();
    void ShowNormalAt(int width, int height);
    CorvelGUIToolkit::CAction* MakeSizeEntry(const QString& text, void (CResolutionLabel::*slot)());

    CorvelGUIToolkit::CMenu* m_pMenu = nullptr;
    QActionGroup* m_pSizeGroup = nullptr;
    QActionGroup* m_pLanguageGroup = nullptr;
    QList<SizeEntry> m_sizes;
    CorvelGUIToolkit::CAction* m_pMaximizeAction = nullptr;
};

} // namespace ParkingLot
