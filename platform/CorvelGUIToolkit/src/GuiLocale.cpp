/*
 * Holds one process-wide text codec and locale for the GUI in a mutex-guarded static. Until they
 * are set, the getters fall back to QTextCodec::codecForLocale() and a default QLocale; setting a
 * null codec also brings back the fallback.
 */
#include <CorvelGUIToolkit/GuiLocale.h>

#include <QMutex>
#include <QMutexLocker>
#include <QTextCodec>

#include <optional>

namespace CorvelGUIToolkit {

namespace {

struct GuiLocaleState {
    QMutex lock;
    QTextCodec* codec = nullptr;
    std::optional<QLocale> locale;
};

GuiLocaleState& State()
{
    static GuiLocaleState state;
    return state;
}

} // namespace

void InitGuiTextCodec(QTextCodec* codec)
{
    QMutexLocker guard(&State().lock);
    State().codec = codec;
}

void InitGuiLocale(const QLocale& locale)
{
    QMutexLocker guard(&State().lock);
    State().locale = locale;
}

QTextCodec* GetGuiTextCodec()
{
    QMutexLocker guard(&State().lock);
    // The fallback is looked up at each call, never stored.
    return State().codec ? State().codec : QTextCodec::codecForLocale();
}

QLocale GetGuiLocale()
{
    QMutexLocker guard(&State().lock);
    return State().locale ? *State().locale : QLocale();
}

} // namespace CorvelGUIToolkit
