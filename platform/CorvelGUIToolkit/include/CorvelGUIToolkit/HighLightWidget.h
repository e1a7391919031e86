#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace CorvelGUIToolkit {

// A thin strip of highlight marks under a plate, one per alarm that concerns
// it: each mark is a segment in its colour, named by its first text (a vehicle
// list's name). Hovering shows the names as the pop type says.
class CORVELGUI_API CHighLightWidget : public QWidget {
    Q_OBJECT

public:
    enum PopType {
        PopNone = 0,     // nothing
        PopHovered = 1,  // the name of the mark under the cursor (the default)
        PopAll = 2,      // every name, one a line
    };
    static constexpr int kMaxMarks = 8;

    explicit CHighLightWidget(QWidget* parent = nullptr);
    ~CHighLightWidget() override;

    void Clear();
    // Adds a mark named `first` in the colour `second` ("#rrggbb" or a colour
    // name). False, nothing added, when `second` is no colour, the same mark
    // is there already or the strip is full.
    bool AddHighLightWidget(const QString& first, const QString& second);
    void SetDefaultPopType(int type);
    int GetDefaultPopType() const { return m_nPopType; }

    int Count() const { return m_marks.size(); }
    QStringList Names() const;
    QList<QColor> Colors() const;
    // The text hovering at `pos` shows (empty: none).
    QString PopText(const QPoint& pos) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Mark {
        QString name;
        QString colorText;
        QColor color;
    };
    QRect MarkRect(int index) const;

    QList<Mark> m_marks;
    int m_nPopType = PopHovered;
};

} // namespace CorvelGUIToolkit
