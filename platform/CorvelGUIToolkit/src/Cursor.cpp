/*
 * Gives the cursor position from a replaceable function held in a function-local static, or from
 * QCursor::pos() when none is set. SetCursorSource returns the previous function.
 */
#include <CorvelGUIToolkit/Cursor.h>

#include <QCursor>

#include <utility>

namespace CorvelGUIToolkit {

namespace {

CursorSource& Source()
{
    static CursorSource source;
    return source;
}

} // namespace

QPoint GetCursorPos()
{
    const CursorSource& source = Source();
    return source ? source() : QCursor::pos();
}

CursorSource SetCursorSource(CursorSource source)
{
    return std::exchange(Source(), std::move(source));
}

} // namespace CorvelGUIToolkit
