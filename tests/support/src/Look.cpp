/*
 * Judges whether an operator can read a screen by grabbing it to an image and measuring text
 * against that image's pixels. Checker walks the screen and its shown descendants in the same
 * window. For each widget type it compares the room the style gives with what the font needs
 * ("cut"), compares the text colour with the most common colour of the area ("contrast"), or finds
 * areas with no marks ("blank"). LookProblems grabs the widget itself. LookProblemsOnScreen gives
 * the checker a picture of the X screen with an offset and a covered region, then counts black
 * pixels. TableProblems compares column widths with size hints and uses no image.
 */
#include <TestSupport/Look.h>

#include <TestSupport/Screenshot.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeView>
#include <QTableView>
#include <QCheckBox>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace lwtest {

namespace {

// ElidedWithToolTip looks for this character in the text as set.
const QChar kEllipsis(0x2026);
// The toolkit tables' text beside a cell's picture (CorvelGUIToolkit's
// ItemPixmapTextRole).
constexpr int kPictureTextRole = 242;

// Relative luminance as WCAG defines it. Each sRGB channel is linearised, then weighted, so white
// gives 1 and black 0.
double Luminance(const QColor& color)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

// Names a widget in a problem line, e.g. QPushButton#save "Save". The object name and text parts
// are left out when empty.
QString Describe(const QWidget* widget, const QString& text)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text);
    return name;
}

// A button's caption as drawn: "&&" shows one ampersand, a single one none.
QString Caption(const QString& text)
{
    // Each '&' is dropped and the next character kept: "&&Save" gives "&Save" and "&Open" gives
    // "Open". A trailing '&' has no next character and stays.
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

bool ElidedWithToolTip(const QString& shown, const QString& toolTip)
{
    return shown.contains(kEllipsis) && !toolTip.isEmpty();
}

// A widget is skipped when it, or any ancestor up to and including the screen, has a listed object
// name. Ancestors above the screen are not looked at.
bool Skipped(const QWidget* widget, const QWidget* screen, const QStringList& skip)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && skip.contains(w->objectName()))
            return true;
        if (w == screen)
            break;
    }
    return false;
}

// The colour most pixels of `area` have: what is drawn behind a text.
QColor Background(const QImage& image, const QRect& area)
{
    // Alpha is forced opaque, so one colour counts once whatever its alpha. An area outside the
    // image leaves no counts and answers white. Between equally common colours, the hash's order
    // decides.
    QHash<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0xffffffffu;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// The pixel of `area` that stands out most from `background`: the text's
// colour where the style sheet's colour is not the widget's palette.
QColor MostContrasting(const QImage& image, const QRect& area, const QColor& background)
{
    // A pixel must beat ratio 1 strictly. An area holding only the background colour therefore
    // answers the background itself, and the contrast check then reports 1:1.
    QColor best = background;
    double ratio = 1.0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y) | 0xff000000u);
            const double c = ContrastRatio(pixel, background);
            if (c > ratio) {
                ratio = c;
                best = pixel;
            }
        }
    return best;
}

// Every pixel must equal the top-left one exactly; an area outside the image counts as flat.
bool Flat(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return true;
    const QRgb first = image.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Nothing drawn but a ground, maybe shaded (a button's gradient): every
// pixel within a small distance of every other, so no mark stands out.
bool Plain(const QImage& image, const QRect& area)
{
    // Each channel's range over the area must stay within 32. A gradient from 200 to 228 in every
    // channel passes; a dark glyph on it does not.
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return true;
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channels[c]);
                high[c] = std::max(high[c], channels[c]);
            }
        }
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > 32)
            return false;
    return true;
}

// 24 px or more, or 19 px and bold, gets the large-text floor. QFontInfo gives the size the font
// actually resolved to.
bool LargeText(const QFont& font)
{
    const QFontInfo info(font);
    return info.pixelSize() >= 24 || (info.pixelSize() >= 19 && info.weight() >= QFont::Bold);
}

// Height the ink of a text takes: one line's own ink, or full lines above
// the last and then its capitals and descenders.
int InkHeight(const QFontMetrics& metrics, int lines, const QString& text)
{
    // Worked: 3 lines at line spacing 17, cap height 10 and descent 4 need 2*17 + 10 + 4 = 48 px.
    if (lines == 1)
        return metrics.tightBoundingRect(text).height();
    return (lines - 1) * metrics.lineSpacing() + metrics.capHeight() + metrics.descent();
}

// Walks one screen and gathers problem lines. Every rectangle it measures is in image coordinates:
// the widget's position relative to the screen plus m_offset. m_offset is zero for a grab and the
// window's place on the X screen otherwise.
class Checker {
public:
    // Grabs the screen as it renders now, so SettleLook must have run first. The offset stays
    // (0,0) and nothing is covered.
    Checker(QWidget* screen, const LookOptions& options)
        : m_screen(screen)
        , m_options(options)
        , m_image(screen->grab().toImage().convertToFormat(QImage::Format_RGB32))
    {
    }

    // The window as the X screen shows it: `image` taken at the screen's
    // origin, `covered` what other windows lay over it there.
    Checker(QWidget* window, const LookOptions& options, const QImage& image, const QPoint& origin,
            const QRegion& covered)
        : m_screen(window)
        , m_options(options)
        , m_image(image.convertToFormat(QImage::Format_RGB32))
        , m_offset(window->mapToGlobal(QPoint(0, 0)) - origin)
        , m_covered(covered.translated(-origin))
    {
    }

    // The screen itself is looked at first, then each descendant shown within it. A descendant in
    // another window, such as a pop-up, is left for a check of its own.
    QStringList Run()
    {
        Look(m_screen);
        for (QWidget* widget : m_screen->findChildren<QWidget*>())
            if (widget->isVisibleTo(m_screen) && widget->window() == m_screen->window())
                Look(widget);
        return m_problems;
    }

private:
    // Example: a widget at 10,20 within a screen that sits at 100,50 on a screen picture whose
    // origin is 0,0 is measured at 110,70.
    QRect Area(const QWidget* widget) const
    {
        return QRect(widget->mapTo(m_screen, QPoint(0, 0)) + m_offset, widget->size());
    }

    void Cut(const QWidget* widget, const QString& text, const QSize& need, const QRect& room)
    {
        m_problems << QStringLiteral("cut: %1 needs %2x%3, has %4x%5")
                          .arg(Describe(widget, text))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
    }

    // The floor depends on the widget's font size, so all texts of one widget share it.
    void Contrast(const QWidget* widget, const QString& text, const QColor& fg, const QColor& bg)
    {
        const double ratio = ContrastRatio(fg, bg);
        const double floor = LargeText(widget->font()) ? m_options.minLargeContrast : m_options.minContrast;
        // The 1e-9 slack keeps a ratio exactly at the floor, such as 4.5, from failing through
        // rounding.
        if (ratio + 1e-9 < floor)
            m_problems << QStringLiteral("contrast: %1 %2 on %3 is %4:1, below %5:1")
                              .arg(Describe(widget, text), fg.name(), bg.name())
                              .arg(ratio, 0, 'f', 2)
                              .arg(floor, 0, 'f', 1);
    }

    // Disabled widgets are measured only when the options ask for it.
    bool Readable(const QWidget* widget) const { return widget->isEnabled() || m_options.disabledToo; }

    // The declared palette colour stands for the text. The background is the most common colour
    // over the whole widget.
    void TextContrast(const QWidget* widget, const QString& text, const QColor& declared)
    {
        if (!Readable(widget))
            return;
        Contrast(widget, text, declared, Background(m_image, Area(widget)));
    }

    // A button without text or icon is blank too when it draws only its
    // frame and a (shaded) ground inside it.
    void Blank(const QWidget* widget, bool frameOnly = false)
    {
        // The 3 px inset leaves out the frame, and a widget 6 px or less across has no inside, so
        // it is judged whole. Without frameOnly, one differing pixel anywhere in the widget clears
        // it.
        const QRect inner = Area(widget).adjusted(3, 3, -3, -3);
        if (frameOnly ? Plain(m_image, inner.isEmpty() ? Area(widget) : inner) : Flat(m_image, Area(widget)))
            m_problems << QStringLiteral("blank: %1 draws nothing at %2,%3 %4x%5")
                              .arg(Describe(widget, QString()))
                              .arg(Area(widget).x())
                              .arg(Area(widget).y())
                              .arg(widget->width())
                              .arg(widget->height());
    }

    // The part of the widget its ancestors (up to the screen) leave visible.
    QRect VisibleArea(const QWidget* widget) const
    {
        // Each ancestor's rectangle up to the screen is intersected in, so a parent that scrolls
        // or clips the widget shrinks the result.
        QRect visible = Area(widget);
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            visible &= Area(parent);
            if (parent == m_screen)
                break;
        }
        return visible;
    }

    // A caption the parent cuts off: the widget's width, or the band of its
    // height the (vertically centred) text takes, lies outside its parent.
    void Clipped(const QWidget* widget, const QString& text)
    {
        const QRect area = Area(widget);
        const QRect visible = VisibleArea(widget);
        const int ink = std::min(area.height(), InkHeight(widget->fontMetrics(), 1, text));
        // Worked: a 30 px tall widget whose text ink is 12 px tall gives a band from 9 to 21. The
        // visible part may lose 1 px at either end of the band, or 1 px of width, before it counts
        // as cut.
        const QRect band(area.left(), area.top() + (area.height() - ink) / 2, area.width(), ink);
        if (visible.width() < area.width() - 1 || !visible.adjusted(0, -1, 0, 1).contains(band))
            m_problems << QStringLiteral("cut: %1 lies outside its parent, shows %2x%3 of %4x%5")
                              .arg(Describe(widget, text))
                              .arg(visible.width())
                              .arg(visible.height())
                              .arg(area.width())
                              .arg(area.height());
    }

    // A field nobody types in shows its text from the start: one scrolled to
    // its end ("ehicle on a vehicle list") hides what the text is about.
    void ScrolledFromStart(QLineEdit* edit)
    {
        // A field with focus may show any part of its text while being typed in, so it is not
        // judged.
        if (edit->hasFocus())
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        // Built the way QLineEdit builds its own option, so the style answers the same contents
        // rectangle the field draws in.
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // QLineEdit keeps 2 px between its contents rectangle and the text.
        const int left = contents.left() + edit->textMargins().left() + 2;
        const QString shown = edit->displayText();
        // Its cursor rectangle reaches 5 px left of the cursor.
        const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5
            - edit->fontMetrics().horizontalAdvance(shown.left(edit->cursorPosition()));
        // Worked: left is 4, the cursor sits at the end of a 300 px text, and the cursor
        // rectangle's left is 195. Start is 195 + 5 - 300 = -100, so 104 px are reported as
        // scrolled out. The 2 px slack lets small rounding pass.
        if (start < left - 2)
            m_problems << QStringLiteral("cut: %1 shows its text from the middle, its first %2 px scrolled out")
                              .arg(Describe(edit, shown))
                              .arg(left - start);
    }

    void Look(QWidget* widget)
    {
        // A widget of zero size, or one under a skipped name, gets none of the checks below.
        if (widget->width() <= 0 || widget->height() <= 0 || Skipped(widget, m_screen, m_options.skip))
            return;
        // Under another window: its pixels are not this widget's.
        if (m_covered.intersects(Area(widget)))
            return;
        // These clip checks run first because they apply to several types, while the dispatch
        // below picks one type's checks. A line edit whose echo mode is not Normal is not checked,
        // since what it shows is not its text.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().trimmed().isEmpty())
            Clipped(label, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().trimmed().isEmpty())
            Clipped(button, Caption(button->text()));
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->text().trimmed().isEmpty()
            && edit->echoMode() == QLineEdit::Normal) {
            Clipped(edit, edit->text());
            ScrolledFromStart(edit);
            TextContrast(edit, edit->text(), edit->palette().color(QPalette::Text));
        }
        // The first matching type wins. A widget of none of these types is only checked for being
        // blank, and only when its own style sheet mentions an image.
        if (auto* label = qobject_cast<QLabel*>(widget))
            LookAtLabel(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            LookAtButton(button);
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            LookAtTabs(tabs);
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            LookAtMenu(menu);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && m_options.itemViews)
            LookAtItemView(view);
        else if (widget->styleSheet().contains(QLatin1String("image")))
            Blank(widget);
    }

    // The text's need is measured one of three ways, then compared once with the room inside the
    // contents rectangle less the margin.
    void LookAtLabel(QLabel* label)
    {
        const QString text = label->text();
        // A label without text is judged by its picture: one showing a pixmap or a style-sheet
        // image must not draw a single flat colour.
        if (text.trimmed().isEmpty()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull() || label->styleSheet().contains(QLatin1String("image")))
                Blank(label);
            return;
        }
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        const QFontMetrics metrics = label->fontMetrics();
        QSize need;
        // Rich text is laid out by a QTextDocument in the label's font, at the room's width when
        // wrapping. Its line count comes from the height: 51 px at 17 px spacing gives 3 lines.
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(text);
            if (label->wordWrap())
                document.setTextWidth(room.width());
            const int width = static_cast<int>(std::ceil(label->wordWrap() ? document.size().width() : document.idealWidth()));
            const int lines = std::max(1, static_cast<int>(std::lround(document.size().height() / metrics.lineSpacing())));
            need = QSize(width, InkHeight(metrics, lines, document.toPlainText()));
        } else if (label->wordWrap()) {
            // A height of 1 << 20 lets the wrapped text take as many lines as it needs. The widest
            // single word still counts, since a word wider than the room cannot wrap.
            const QRect bounds = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
            int widest = 0;
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            const int lines = std::max(1, bounds.height() / metrics.lineSpacing());
            need = QSize(std::max(widest, std::min(bounds.width(), room.width())), InkHeight(metrics, lines, text));
        } else {
            // Without wrapping, each explicit line is measured and the widest sets the width.
            const QStringList lines = text.split(QLatin1Char('\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            need = QSize(widest, InkHeight(metrics, lines.size(), text));
        }
        const bool fits = need.width() <= room.width() && need.height() <= room.height();
        if (!fits && !ElidedWithToolTip(text, label->toolTip()))
            Cut(label, text, need, room);
        // Rich text can colour itself in its markup, so its colour is read from the image's most
        // contrasting pixel. Plain text uses the palette role the label draws with.
        if (rich) {
            if (Readable(label)) {
                const QColor bg = Background(m_image, Area(label));
                Contrast(label, text, MostContrasting(m_image, Area(label), bg), bg);
            }
        } else {
            TextContrast(label, text, label->palette().color(label->foregroundRole()));
        }
    }

    // A shown caption is measured against the room the style gives it. A button showing no caption
    // is checked for drawing only a ground.
    void LookAtButton(QAbstractButton* button)
    {
        const QString text = Caption(button->text());
        auto* tool = qobject_cast<QToolButton*>(button);
        const bool textShown = !text.trimmed().isEmpty()
            && !(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull());
        if (!textShown) {
            // A button with neither text nor icon is judged on its inside with the shading
            // allowance. One with an icon is blank only when the whole button is one flat colour.
            Blank(button, button->icon().isNull());
            return;
        }
        const QFontMetrics metrics = button->fontMetrics();
        // The icon's width plus 4 px of spacing: a 16 px icon adds 20 px.
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QRect room;
        QSize need(metrics.horizontalAdvance(text) + iconRoom, InkHeight(metrics, 1, text));
        // A tool button's size hint already counts its icon, text and arrow, so the hint stands
        // for the need against the whole button.
        if (tool) {
            room = button->rect();
            need.setWidth(tool->sizeHint().width());
        } else {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            // Push-button contents by default. Check boxes and radio buttons use their own
            // contents rectangle, which leaves out the indicator.
            QStyle::SubElement element = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(button))
                element = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(button))
                element = QStyle::SE_RadioButtonContents;
            else if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu())
                need.rwidth() += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
            room = button->style()->subElementRect(element, &option, button);
        }
        if ((need.width() > room.width() || need.height() > room.height())
            && !ElidedWithToolTip(text, button->toolTip()))
            Cut(button, text, need, room);
        // A button's colours change with its state (checked, hover): measure
        // the caption's colour where the caption is drawn, right of its icon.
        if (Readable(button)) {
            const QRect area = Area(button);
            const bool under = tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
            const QRect inside = tool ? QRect(QPoint(0, 0), button->size()) : room;
            // The caption area starts iconRoom to the right of the room's left edge, unless the
            // text sits under the icon, and is clipped to the button. The background is still the
            // most common colour over the whole button.
            const QRect caption = inside.adjusted(under ? 0 : iconRoom, 0, 0, 0).translated(area.topLeft()) & area;
            const QColor bg = Background(m_image, area);
            Contrast(button, text, MostContrasting(m_image, caption, bg), bg);
        }
    }

    // A menu sizes itself to its entries; what can go wrong is their contrast.
    void LookAtMenu(QMenu* menu)
    {
        // Reached for a menu that is the screen or shares its window. Separators, hidden and
        // disabled entries and entries without text are passed over.
        const QPoint origin = Area(menu).topLeft();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled() || action->text().isEmpty())
                continue;
            // The text's colour comes from the item rules: measure it, right of
            // the icon and check mark column.
            const QRect area = menu->actionGeometry(action).translated(origin);
            const QColor bg = Background(m_image, area);
            Contrast(menu, Caption(action->text()), MostContrasting(m_image, area.adjusted(28, 0, 0, 0), bg), bg);
        }
    }

    // The shown cells of a list, table or tree: their text must stand out
    // from the cell (a pop-up list takes its colours from rules of its own)
    // and fit it, or be elided with the whole text as tool tip.
    void LookAtItemView(QAbstractItemView* view)
    {
        // Without a model, or with its viewport hidden, the view has no cells to judge.
        QAbstractItemModel* model = view->model();
        QWidget* viewport = view->viewport();
        if (!model || !viewport->isVisible())
            return;
        const QRect shown = Area(viewport);
        const QFontMetrics metrics = view->fontMetrics();
        // Counts the cells looked at across the whole recursion. Once it reaches 200 no further
        // row starts, though the row in progress still runs to its last column.
        int looked = 0;
        std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent) && looked < 200; ++row)
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    // Cells scrolled out, or clipped to a sliver under 4 px, are passed over and
                    // not counted.
                    const QRect cell = view->visualRect(index).translated(shown.topLeft()) & shown;
                    if (cell.height() < 4 || cell.width() < 4)
                        continue;
                    ++looked;
                    // Children of a row are visited from its first column, before that cell's own
                    // checks.
                    if (column == 0 && model->hasChildren(index))
                        rows(index);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    const QString toolTip = index.data(Qt::ToolTipRole).toString();
                    const QString pictureText = index.data(kPictureTextRole).toString();
                    // A cell with no display text but a picture text is measured from its pixels
                    // instead of its metrics.
                    if (text.trimmed().isEmpty() && !pictureText.trimmed().isEmpty()) {
                        LookAtPictureText(view, cell, pictureText, toolTip);
                        continue;
                    }
                    if (text.trimmed().isEmpty())
                        continue;
                    // The delegate's margins, and the icon beside the text.
                    int need = metrics.horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0)) + 6;
                    // A decoration adds the view's icon width, or 16 px when none is set, plus 4.
                    // "Name" at 40 px with an icon needs 40 + 6 + 16 + 4 = 66.
                    if (!index.data(Qt::DecorationRole).isNull())
                        need += (view->iconSize().isValid() ? view->iconSize().width() : 16) + 4;
                    // Compared with the cell's full width, not its clipped part, so a cell half
                    // scrolled out is not called cut. A tool tip equal to the text excuses it.
                    if (need > view->visualRect(index).width() && toolTip != text)
                        m_problems << QStringLiteral("cut: %1 cell \"%2\" needs %3, has %4")
                                          .arg(Describe(view, QString()), text)
                                          .arg(need)
                                          .arg(view->visualRect(index).width());
                    // Contrast is judged only for an enabled view and item, whatever disabledToo
                    // says.
                    if (view->isEnabled() && (index.flags() & Qt::ItemIsEnabled)) {
                        const QColor bg = Background(m_image, cell);
                        Contrast(view, text, MostContrasting(m_image, cell, bg), bg);
                    }
                }
        };
        rows(view->rootIndex());
    }

    // A cell that draws a picture with a text beside it (the toolkit's
    // tables: "Detail" beside an information icon): the text's ink, right of
    // the picture's, spans the whole text unless the text is elided with the
    // whole text as tool tip.
    void LookAtPictureText(QAbstractItemView* view, const QRect& cell, const QString& text, const QString& toolTip)
    {
        // A column of the cell is marked as ink when one of its pixels differs from the background
        // by more than 96 in the summed channel differences.
        const QColor bg = Background(m_image, cell);
        const QRect r = cell.intersected(m_image.rect());
        QVector<bool> ink(r.width(), false);
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom() && !ink[x - r.left()]; ++y) {
                const QRgb pixel = m_image.pixel(x, y);
                ink[x - r.left()] = std::abs(qRed(pixel) - bg.red()) + std::abs(qGreen(pixel) - bg.green())
                        + std::abs(qBlue(pixel) - bg.blue()) > 96;
            }
        // Runs of ink columns apart by 3 px or more: the picture's first,
        // then the text's.
        QVector<QPair<int, int>> runs;
        // A new run starts when ink comes more than 3 columns after the last run's end: ink at
        // 2–17 and 24–80 gives two runs.
        for (int x = 0; x < ink.size(); ++x) {
            if (!ink[x])
                continue;
            if (runs.isEmpty() || x - runs.back().second > 3)
                runs.append({x, x});
            else
                runs.back().second = x;
        }
        // The text spans from the second run's start to the last run's end, which is 57 px for the
        // runs above. A single run (the picture alone) shows 0 px of text.
        const int textStart = runs.size() > 1 ? runs[1].first : -1;
        const int textEnd = runs.size() > 1 ? runs.back().second : -1;
        const int need = view->fontMetrics().horizontalAdvance(text);
        const int shown = textStart < 0 ? 0 : textEnd - textStart + 1;
        // Up to 3 px short still passes. A tool tip equal to the text excuses a larger shortfall.
        if (shown < need - 3 && toolTip != text)
            m_problems << QStringLiteral("cut: %1 cell \"%2\" beside its picture shows %3 of %4 px")
                              .arg(Describe(view, QString()), text)
                              .arg(shown)
                              .arg(need);
        // Without a text run there is no ink to measure contrast on.
        if (textStart >= 0 && view->isEnabled()) {
            const QRect drawn(r.left() + textStart, r.top(), shown, r.height());
            Contrast(view, text, MostContrasting(m_image, drawn, bg), bg);
        }
    }

    // Each visible tab with a caption is measured against the text rectangle the style gives that
    // tab.
    void LookAtTabs(QTabBar* tabs)
    {
        const QPoint origin = Area(tabs).topLeft();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QString text = Caption(tabs->tabText(i));
            if (text.trimmed().isEmpty())
                continue;
            QStyleOptionTab option;
            option.initFrom(tabs);
            option.rect = tabs->tabRect(i);
            option.text = tabs->tabText(i);
            option.icon = tabs->tabIcon(i);
            option.iconSize = tabs->iconSize();
            option.shape = tabs->shape();
            const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
            const QFontMetrics metrics = tabs->fontMetrics();
            const QSize need(metrics.horizontalAdvance(text), InkHeight(metrics, 1, text));
            // An elide mode together with any tool tip on the tab counts as elision; the tool tip
            // need not be the whole text.
            const bool elides = tabs->elideMode() != Qt::ElideNone && !tabs->tabToolTip(i).isEmpty();
            if ((need.width() > room.width() || need.height() > room.height()) && !elides)
                Cut(tabs, text, need, room);
            if (tabs->isEnabled() && tabs->isTabEnabled(i)) {
                const QRect area = option.rect.translated(origin);
                const QColor bg = Background(m_image, area);
                // The background comes from the whole tab and the text colour from its text
                // rectangle, both moved into image coordinates.
                Contrast(tabs, text, MostContrasting(m_image, room.translated(origin), bg), bg);
            }
        }
    }

    QWidget* m_screen;
    // Held by reference, so the options must outlive the checker.
    const LookOptions& m_options;
    // Kept as RGB32, so every pixel read is opaque.
    QImage m_image;
    // Moves widget-to-screen coordinates into image coordinates.
    QPoint m_offset;
    // In image coordinates. A widget that touches it is not looked at.
    QRegion m_covered;
    QStringList m_problems;
};

// Video panes are black while they have no picture: that is no fault.
bool ShowsVideo(const QWidget* widget)
{
    // Judged by class name alone: any class whose name contains one of these two words counts.
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    return name.contains(QLatin1String("PlayWindow")) || name.contains(QLatin1String("PlayWnd"));
}

// The union of the window's shown video panes, in image coordinates, so they can be left out of
// the black count.
QRegion VideoRegion(QWidget* window, const QPoint& offset)
{
    QRegion video;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window) && widget->window() == window && ShowsVideo(widget))
            video += QRect(widget->mapTo(window, QPoint(0, 0)) + offset, widget->size());
    return video;
}

} // namespace

// The lighter luminance plus 0.05 over the darker plus 0.05. White on black gives 1.05 / 0.05 =
// 21; equal colours give 1.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Uses no image. Each column's width is compared with the size hints the header and the view give.
QStringList TableProblems(QWidget* screen)
{
    if (!screen)
        return {QStringLiteral("no screen")};
    SettleLook(screen);
    QCoreApplication::processEvents();
    QStringList problems;
    QList<QAbstractItemView*> views = screen->findChildren<QAbstractItemView*>();
    // A screen that is itself a view is checked first, even when it is hidden.
    if (auto* self = qobject_cast<QAbstractItemView*>(screen))
        views.prepend(self);
    for (QAbstractItemView* view : views) {
        if (!view->isVisibleTo(screen) && view != screen)
            continue;
        QHeaderView* header = nullptr;
        // Only tree and table views have a horizontal header to read widths from; other views are
        // passed over.
        if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        else if (auto* table = qobject_cast<QTableView*>(view))
            header = table->horizontalHeader();
        QAbstractItemModel* model = view->model();
        if (!header || !model)
            continue;
        // Worked: a 1200 px viewport makes the bound 600, so a 650 px column is not judged. In a
        // 700 px viewport the bound stays 480.
        const int enough = std::max(480, view->viewport()->width() / 2);
        // Only the first 200 rows under the root are sized; a tree's child rows are not.
        const int rows = std::min(model->rowCount(view->rootIndex()), 200);
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int width = header->sectionSize(column);
            if (width >= enough)
                continue;
            const QString caption = model->headerData(column, Qt::Horizontal).toString();
            QString widestText = caption;
            // The header's hint for the caption is the starting need, or 0 when the header is
            // hidden. A wider cell takes over, and its text is named in the line.
            int need = header->isHidden() ? 0 : header->sectionSizeHint(column);
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const int cell = view->sizeHintForIndex(index).width();
                if (cell > need) {
                    need = cell;
                    widestText = index.data().toString();
                }
            }
            if (width < need)
                problems << QStringLiteral("cut column: %1 column %2 \"%3\" is %4 px, \"%5\" needs %6")
                                .arg(Describe(view, QString()))
                                .arg(column)
                                .arg(caption)
                                .arg(width)
                                .arg(widestText)
                                .arg(need);
        }
    }
    return problems;
}

QStringList LookProblems(QWidget* screen, const LookOptions& options)
{
    if (!screen)
        return {QStringLiteral("no screen")};
    // Settles first so the Checker's grab sees the skin and the final sizes.
    SettleLook(screen);
    return Checker(screen, options).Run();
}

QStringList LookProblemsOnScreen(QWidget* window, const QImage& screen, const QPoint& origin, const QRegion& covered,
                                 const LookOptions& options)
{
    if (!window || screen.isNull())
        return {QStringLiteral("no screen")};
    // Unlike LookProblems, this neither settles nor grabs: the picture is used as given.
    Checker checker(window, options, screen, origin, covered);
    QStringList problems = checker.Run();

    // A window that shows black where it draws: what a translucent window
    // gives on a desktop without compositing, or one that never painted.
    const QPoint offset = window->mapToGlobal(QPoint(0, 0)) - origin;
    const QRect area = QRect(offset, window->size()) & screen.rect();
    // The window is clipped to the picture, then covered parts and video panes are taken out of
    // the count.
    const QRegion looked = QRegion(area) - covered.translated(-origin) - VideoRegion(window, offset);
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    qint64 pixels = 0;
    qint64 black = 0;
    for (const QRect& rect : looked)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ++pixels;
                // Only pure black, with all three channels zero, counts.
                black += (line[x] & 0xffffffu) == 0;
            }
        }
    // More than half: 6000 black pixels of 10000 report "60%", while exactly half is not reported.
    // The percentage is truncated.
    if (pixels > 0 && black * 2 > pixels)
        problems << QStringLiteral("black: %1 shows %2% black at %3,%4 %5x%6")
                        .arg(Describe(window, QString()))
                        .arg(black * 100 / pixels)
                        .arg(area.x())
                        .arg(area.y())
                        .arg(area.width())
                        .arg(area.height());
    return problems;
}

void ExpectLooksRight(QWidget* screen, const QString& name, const LookOptions& options)
{
    // The screenshot is saved before the check, so it is there for review when problems are
    // reported.
    SaveScreenshot(screen, name);
    for (const QString& problem : LookProblems(screen, options))
        ADD_FAILURE() << name.toStdString() << ": " << problem.toStdString();
}

} // namespace lwtest
