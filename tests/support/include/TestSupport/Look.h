#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QStringList>

class QWidget;

namespace lwtest {

// What the look check of a screen lets pass.
struct LookOptions {
    // WCAG AA: normal text, and large text (24 px, or 19 px bold).
    double minContrast = 4.5;
    double minLargeContrast = 3.0;
    // Object names whose widgets (and children) are not looked at.
    QStringList skip;
    // Also the contrast of disabled texts (an operator still reads them:
    // a greyed button's caption, a remark that cannot be edited).
    bool disabledToo = false;
    // The cells of lists, tables and trees too (contrast, and cut unless
    // elided with the whole text as tool tip), the text a toolkit table draws
    // beside a cell's picture included.
    bool itemViews = false;
};

// What an operator could not read on `screen` with the skin loaded, one line
// per fault naming the widget (class, object name, text):
// - "cut": a label, button, check box, radio button, line edit or tab caption whose
//   text is wider or taller than its room, unless the text is elided ("…")
//   with the whole text as tool tip, or that lies partly outside its parent;
//   also a line edit (not being typed in) that shows its text scrolled, not
//   from its start;
// - "contrast": an enabled text whose colour against the background drawn
//   behind it is below the options' ratio;
// - "blank": a button without text, or a widget whose own style sheet names a
//   picture, that draws nothing but one flat colour (inside its frame, for a
//   button without text or icon).
// Widgets of other windows (pop-ups) are left out: check them as screens of
// their own. Show the screen at its size first; the skin is loaded if needed.
QStringList LookProblems(QWidget* screen, const LookOptions& options = {});

// What an operator could not read in the tables (item views with a
// horizontal header) on `screen`: "cut column" for every column narrower than
// its caption or than a text of the rows shown, unless the column is already
// wider than half the table and 480 px (a long text may elide there). Shows
// and settles the screen first, and lets pending fits run.
QStringList TableProblems(QWidget* screen);
// The same checks on what the X screen shows: `screen` is a picture of the
// whole screen whose top left is `origin` (global coordinates), `covered` the
// part of it other windows lay over `window` (global coordinates), whose
// widgets are left out. Besides, "black": a window more than half of which
// (video panes aside) shows black, as a translucent window does on a desktop
// without compositing manager or one that never painted.
QStringList LookProblemsOnScreen(QWidget* window, const QImage& screen, const QPoint& origin, const QRegion& covered,
                                 const LookOptions& options = {});

// Saves the screenshot <name>.png (SaveScreenshot) and fails the running
// test once for every problem LookProblems finds.
void ExpectLooksRight(QWidget* screen, const QString& name, const LookOptions& options = {});

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace lwtest
