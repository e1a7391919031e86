/*
 * Lets menus be answered by script instead of by the user. Exec takes the next queued answer,
 * either an entry path such as "File/Open" or a handler that returns an action, and triggers it as
 * a mouse pick would. Each scripted or dismissed menu is recorded in a transcript. Paths are entry
 * texts with ampersands removed, joined by slashes, and "-" stands for a separator in entry lists.
 * With no answer queued the menu runs normally, except on the offscreen platform, where it is
 * dismissed with a warning. Answers and transcript live in one static state with no lock.
 */
#include <CorvelGUIToolkit/MenuScript.h>

#include <Plinth/Log.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>

#include <deque>
#include <optional>

namespace CorvelGUIToolkit {

namespace {

struct MenuAnswer {
    QString path;
    // Exec uses the handler whenever it is set and the path only otherwise.
    CMenuScript::Handler handler; // used when set
};

// GUI thread only, like the menus themselves.
struct MenuScriptState {
    std::deque<MenuAnswer> answers;
    QList<MenuRecord> transcript;
};

MenuScriptState& TheMenuScript()
{
    static MenuScriptState script;
    return script;
}

// Example: "&Open &Recent" becomes "Open Recent". A literal "&&" loses both characters.
QString PlainText(const QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text;
}

void CollectEntries(QMenu* menu, const QString& prefix, QStringList& out)
{
    // Hidden entries are left out, and submenu entries follow under their parent's path. Example:
    // Open, a separator and Recent holding a.txt give "Open", "-", "Recent", "Recent/a.txt".
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            out << prefix + QStringLiteral("-");
            continue;
        }
        const QString path = prefix + PlainText(action);
        out << path;
        if (QMenu* sub = action->menu())
            CollectEntries(sub, path + QLatin1Char('/'), out);
    }
}

// The menus from the one holding action up to top, by the entries that open them.
bool ChainTo(QMenu* top, QAction* action, QList<QMenu*>& chain)
{
    // The holding menu goes first and each menu above it is appended on the way back out. Example:
    // a.txt under top > Recent gives [Recent, top].
    if (top->actions().contains(action)) {
        chain.prepend(top);
        return true;
    }
    for (QAction* entry : top->actions()) {
        QMenu* sub = entry->menu();
        // The sub != top test stops recursion into a menu that opens itself.
        if (sub && sub != top && ChainTo(sub, action, chain)) {
            chain.append(top);
            return true;
        }
    }
    return false;
}

QString PathOf(QMenu* top, QAction* action)
{
    QList<QMenu*> chain;
    if (!ChainTo(top, action, chain))
        return PlainText(action);
    QStringList parts{PlainText(action)};
    // Each pair of neighbours in the chain contributes the entry in the upper menu that opens the
    // lower one. Example: [Recent, top] adds "Recent", giving "Recent/a.txt".
    for (int i = 0; i + 1 < chain.size(); ++i) {
        for (QAction* entry : chain.at(i + 1)->actions()) {
            if (entry->menu() == chain.at(i)) {
                parts.prepend(PlainText(entry));
                break;
            }
        }
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

void CMenuScript::PushChoice(const QString& path)
{
    TheMenuScript().answers.push_back(MenuAnswer{path, nullptr});
}

void CMenuScript::PushHandler(Handler handler)
{
    TheMenuScript().answers.push_back(MenuAnswer{QString(), std::move(handler)});
}

int CMenuScript::PendingCount()
{
    return static_cast<int>(TheMenuScript().answers.size());
}

QList<MenuRecord> CMenuScript::Transcript()
{
    return TheMenuScript().transcript;
}

void CMenuScript::Reset()
{
    // Leftover answers would otherwise answer later menus, so this clears both the queue and the
    // record.
    TheMenuScript().answers.clear();
    TheMenuScript().transcript.clear();
}

QAction* CMenuScript::FindEntry(QMenu* menu, const QString& path)
{
    if (!menu || path.isEmpty())
        return nullptr;
    // Each segment is compared with plain entry texts. Among entries with the same text, the first
    // that leads to a full match wins. A segment that names a plain action while more segments
    // remain fails, because its menu() is null.
    const int slash = path.indexOf(QLatin1Char('/'));
    const QString head = slash < 0 ? path : path.left(slash);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || PlainText(action) != head)
            continue;
        if (slash < 0)
            return action;
        if (QAction* found = FindEntry(action->menu(), path.mid(slash + 1)))
            return found;
    }
    return nullptr;
}

QStringList CMenuScript::Entries(QMenu* menu)
{
    QStringList entries;
    if (menu)
        CollectEntries(menu, QString(), entries);
    return entries;
}

QAction* CMenuScript::Exec(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return nullptr;
    MenuScriptState& script = TheMenuScript();
    MenuRecord record;
    record.menuClass = QString::fromLatin1(menu->metaObject()->className());
    record.objectName = menu->objectName();
    record.pos = globalPos;

    // The queued answer is used up even when it names nothing that can be picked.
    if (!script.answers.empty()) {
        MenuAnswer answer = std::move(script.answers.front());
        script.answers.pop_front();
        QPointer<QMenu> guard(menu);
        // Emitted by hand, so menus filled in aboutToShow have their entries before the path or
        // handler looks at them.
        emit menu->aboutToShow();
        record.entries = Entries(menu);
        QAction* picked = answer.handler ? answer.handler(menu) : FindEntry(menu, answer.path);
        QList<QMenu*> chain;
        // Disabled, hidden, separator and submenu-opening entries cannot be picked. Neither can an
        // action a handler returns from outside this menu's tree.
        const bool pickable = picked && picked->isEnabled() && picked->isVisible() && !picked->isSeparator()
            && !picked->menu() && ChainTo(menu, picked, chain);
        // A handler that returns null with no path counts as a plain dismissal and is not warned
        // about.
        if (!pickable && (picked || !answer.path.isEmpty()))
            PLINTH_LOG_WARN("CorvelGUIToolkit", "Scripted choice \"%s\" is not an entry that can be picked in %s.",
                            answer.path.toUtf8().constData(), record.menuClass.toUtf8().constData());
        record.scripted = true;
        if (pickable) {
            record.chosen = PathOf(menu, picked);
            // The holding menu (and the menus it is a child widget of) report
            // the trigger themselves; the others that opened it, as a menu
            // run by the mouse would.
            QSet<QMenu*> reporting;
            // chain is not empty because ChainTo succeeded, and its first element is the holding
            // menu.
            for (QWidget* w = chain.first(); qobject_cast<QMenu*>(w); w = w->parentWidget())
                reporting.insert(static_cast<QMenu*>(w));
            QList<QPointer<QMenu>> others;
            for (QMenu* m : chain) {
                if (!reporting.contains(m))
                    others.append(m);
            }
            // Guarded because a slot run by the trigger may delete the action or the menus. picked
            // then comes back null if the action is gone.
            QPointer<QAction> action(picked);
            action->activate(QAction::Trigger);
            for (const QPointer<QMenu>& m : others) {
                if (m && action)
                    emit m->triggered(action.data());
            }
            picked = action.data();
        } else {
            picked = nullptr;
        }
        // aboutToHide is emitted only when the menu survived the triggered slots.
        if (guard)
            emit guard->aboutToHide();
        script.transcript.append(record);
        return picked;
    }

    // On the headless platform the menu never blocks in exec, where nothing could close it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        PLINTH_LOG_WARN("CorvelGUIToolkit", "Menu %s has no scripted answer on the headless platform; dismissed.",
                        record.menuClass.toUtf8().constData());
        record.entries = Entries(menu);
        script.transcript.append(record);
        return nullptr;
    }
    // Menus run live are not added to the transcript.
    return menu->exec(globalPos);
}

} // namespace CorvelGUIToolkit
