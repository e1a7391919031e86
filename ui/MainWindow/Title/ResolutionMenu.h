#pragma once

#include <CorvelGUIToolkit/Menu.h>

#include <QList>
#include <QSize>

class QAction;
class QActionGroup;

namespace ParkingLot {

// A window-size menu for a title: five sizes and "Maximize", one checked.
class CResolutionMenu : public CorvelGUIToolkit::CMenu {
    Q_OBJECT

public:
    // parent: the title whose window the menu sizes.
    explicit CResolutionMenu(QWidget* parent = nullptr);
    ~CResolutionMenu() override;

    // The checked entry's text, empty when none is checked.
    QString CheckedText() const;
    QList<QAction*> SizeActions() const;

public Q_SLOTS:
    void OnChangSizeTo1024();
    void OnChangSizeTo1280_768();
    void OnChangSizeTo1280();
    void OnChangSizeTo1440();
    void OnChangSizeTo1680();
    void OnChangSizeToFull();
    void OnUpdateResolution();
    void OnShowResolution(int width, int height);

private:
    QWidget* SizedWindow() const;
    void ShowNormal(int width, int height);
    QAction* ActionOfSize(const QSize& size) const;

    QActionGroup* m_pGroup = nullptr;
    QList<QPair<QSize, QAction*>> m_sizes;
    QAction* m_pFullAction = nullptr;
};

} // namespace ParkingLot
