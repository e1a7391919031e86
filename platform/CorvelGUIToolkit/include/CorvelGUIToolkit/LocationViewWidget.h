#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QModelIndex;

namespace CorvelGUIToolkit {

class CFilterLineEdit;

// The search box of a tree or list view: what is typed finds the first item
// (depth first, in the model's order) whose text holds it, in any letter
// case, and makes it the view's current item, shown.
class CORVELGUI_API CLocationViewWidget : public QWidget {
    Q_OBJECT

public:
    explicit CLocationViewWidget(QWidget* parent = nullptr);
    ~CLocationViewWidget() override;

    // The view searched; not owned. Null searches nothing.
    void SetView(QAbstractItemView* view);
    QAbstractItemView* GetView() const;

    QString GetFilterText() const;
    // Empties the box; the view's current item stays.
    void ClearFilterText();
    CFilterLineEdit* GetLineEdit() const { return m_pEdit; }

private:
    void Locate(const QString& text);

    CFilterLineEdit* m_pEdit = nullptr;
    QPointer<QAbstractItemView> m_pView;
};

} // namespace CorvelGUIToolkit
