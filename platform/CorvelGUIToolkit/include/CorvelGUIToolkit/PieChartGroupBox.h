#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QString>

namespace CorvelGUIToolkit {

// One slice of a pie chart: its label, its colour and its value.
struct PieChartElement {
    QString text;
    QColor colour;
    double value = 0.0;
};

// A captioned pie chart (the caption is the group box's title): one slice
// per element in proportion to its value, starting at twelve o'clock and
// running clockwise, and to its right a legend of every element with its
// colour, text, value and share. Without any value above 0 the pie is a
// grey disc and every share reads 0%. Negative and non-finite values count
// as 0. GUI thread.
class CORVELGUI_API CPieChartGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit CPieChartGroupBox(QWidget* parent = nullptr);
    ~CPieChartGroupBox() override;

    // The caller's style number, kept as given; every style draws the
    // labelled slices described above.
    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_nDrawStyle; }

    // Replaces the elements and redraws.
    void PrepareElements(const QList<PieChartElement>& elements);
    const QList<PieChartElement>& GetElements() const { return m_elements; }

    // Where the pie is drawn, in the widget's pixels (tests read its colours).
    QRect PieRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ChartArea() const;
    double Total() const;
    int LegendWidth() const;
    static double Counted(double value);

    int m_nDrawStyle = 0;
    QList<PieChartElement> m_elements;
};

} // namespace CorvelGUIToolkit
