#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/ItemRoles.h>

#include <QStringList>
#include <QTableWidget>

namespace CorvelGUIToolkit {

// The toolkit's table of text cells and picture buttons, row by row. A click
// on a cell is reported with SignalClicked.
class CORVELGUI_API CTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit CTableWidget(QWidget* parent = nullptr);
    ~CTableWidget() override;

    void SetHeaderLabels(const QStringList& labels);
    void SetColumnCount(int count);
    void SetText(int row, int column, const QString& text);
    // Empty for a cell that does not exist.
    QString GetText(int row, int column) const;
    // A picture button in the cell (a resource path; empty clears it).
    void SetButtonState(int row, int column, const QString& picture);
    QString GetButtonState(int row, int column) const;
    // Appends an empty row; its row number.
    int AddBottomLevelItem();
    int TopLevelItemCount() const;
    void RemoveItem(int row);
    // Removes every row.
    void Clear();

Q_SIGNALS:
    void SignalClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);
};

} // namespace CorvelGUIToolkit
