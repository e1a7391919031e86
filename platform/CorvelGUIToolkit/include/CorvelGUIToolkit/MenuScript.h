#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace CorvelGUIToolkit {

// What a menu run through CMenuScript offered and what was picked.
struct MenuRecord {
    QString menuClass;     // the menu's class name, e.g. "CorvelPlayWindow::CPlaybackMenuManager"
    QString objectName;
    QStringList entries;   // visible entries in menu order; sub-menu entries as "Parent/Child", separators "-"
    QPoint pos;            // where the menu would have opened (global)
    QString chosen;        // the path of the entry picked; empty when the menu was dismissed
    bool scripted = false; // false: the headless fail-safe dismissed it
};

// The one way the toolkit's users run a menu modally, so tests never block
// in a menu's loop (the menu counterpart of CModalScript):
// - an answer waiting in the queue is taken instead of the modal loop; a
//   picked entry is triggered as the menu would trigger it (the action's
//   triggered signal, and triggered(QAction*) once from its menu and from
//   every menu above it up to the one run), and Exec answers it; a disabled
//   or hidden entry is not picked;
// - with no answer queued on the headless "offscreen" platform, a warning is
//   logged and the menu is dismissed;
// - otherwise the menu runs as usual (QMenu::exec).
// Every scripted or fail-safe run is added to the transcript.
class CORVELGUI_API CMenuScript {
public:
    // Receives the menu before it would be shown; answers the entry to pick or null.
    using Handler = std::function<QAction*(QMenu*)>;

    // The entry by its path of texts, "Stream Type/Sub-Stream" ('&' marks
    // ignored); an empty path dismisses the menu.
    static void PushChoice(const QString& path);
    static void PushHandler(Handler handler);
    static int PendingCount();

    static QList<MenuRecord> Transcript();
    // Forgets queued answers and the transcript.
    static void Reset();

    static QAction* Exec(QMenu* menu, const QPoint& globalPos);

    // The entry of menu (or of its sub-menus) at that path of texts; null when none.
    static QAction* FindEntry(QMenu* menu, const QString& path);
    // The visible entries of menu as MenuRecord::entries lists them.
    static QStringList Entries(QMenu* menu);
};

} // namespace CorvelGUIToolkit
