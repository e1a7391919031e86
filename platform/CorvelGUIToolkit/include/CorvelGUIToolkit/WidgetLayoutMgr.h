#pragma once

#include <CorvelGUIToolkit/WidgetLayoutFile.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace CorvelGUIToolkit {

// Arranges a list of widgets (play windows) in a play area after the
// divisions of the layout file, shows one of them alone over the whole area
// (maximised) and back, and follows the area's size. The first widgets take
// the division's cells in order; the rest are hidden.
//
// Without a usable layout file, and for a split type the file does not
// define, the widgets take the default grid: the smallest square grid that
// holds them all. Either case is logged. GUI thread only.
class CORVELGUI_API CWidgetLayoutMgr : public QObject {
    Q_OBJECT

public:
    using SplitType = int;

    CWidgetLayoutMgr();
    ~CWidgetLayoutMgr() override;

    // Reads the layout file at path, takes parent as the play area and
    // widgets as the widget list, and arranges them in split type `type` (0:
    // no division yet). False when the file could not be used or the type is
    // not defined by it; the widgets are arranged either way.
    bool Init(const QString& path, QWidget* parent, QList<QWidget*> widgets, SplitType type);
    // Appends a widget (made a child of the play area) and arranges again.
    void AddWidget(QWidget* widget);
    // Shows split type `type`, or the file's division called `name` when the
    // name is not empty and the file has one; leaves a maximised widget.
    // False for a division the file does not define (the default grid shows).
    bool ReDisplay(SplitType type, const QString& name);
    SplitType GetSplitType() const { return m_nSplitType; }

    // Window count of a split type of the file; 0 for one it does not define.
    int GetWndCountByType(SplitType type) const;
    // Among allowed (in its order), the type with the fewest windows that
    // still holds windowCount, counting only types of at most maxCount
    // windows (maxCount 0: any); when none holds them, the one with the most
    // windows; 0 when no allowed type is defined.
    SplitType GetSuitableLayoutType(int windowCount, int maxCount, const QList<int>& allowed) const;
    QList<int> GetSplitTypes() const { return m_splits.keys(); }
    bool IsLayoutFileLoaded() const { return m_bFileLoaded; }

    bool Maximized(QWidget* widget) const;
    QWidget* GetMaximizedWidget() const { return m_pMaximized; }
    void ShowMaximized(QWidget* widget);
    void ShowNormal();

    QList<QWidget*> GetWidgets() const;
    // Arranges the widgets now (the manager also does when the area resizes).
    void Relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const struSplitTypeData* Current() const;
    static struSplitTypeData DefaultGrid(int widgetCount);

    QMap<int, struSplitTypeData> m_splits;
    bool m_bFileLoaded = false;
    QString m_strPath;
    QPointer<QWidget> m_pArea;
    QList<QPointer<QWidget>> m_widgets;
    SplitType m_nSplitType = struSplitTypeData::SplitNone;
    QString m_strName;
    QPointer<QWidget> m_pMaximized;
};

} // namespace CorvelGUIToolkit
