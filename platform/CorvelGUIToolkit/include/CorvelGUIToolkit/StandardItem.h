#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QStandardItem>

namespace CorvelGUIToolkit {

// The toolkit's item of its standard item models: not editable by the user,
// so a double click in a view never opens an editor over resource rows.
class CORVELGUI_API CStandardItem : public QStandardItem {
public:
    CStandardItem();
    explicit CStandardItem(const QString& text);
    ~CStandardItem() override;

    CStandardItem(const CStandardItem&) = delete;
    CStandardItem& operator=(const CStandardItem&) = delete;

    // The toolkit's own item type, so models can tell its items apart.
    static constexpr int ItemType = QStandardItem::UserType + 1;
    int type() const override;
};

} // namespace CorvelGUIToolkit
