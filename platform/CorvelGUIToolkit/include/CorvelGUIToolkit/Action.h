#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/MultiPairData.h>

#include <QAction>
#include <QPointer>

class QAbstractButton;

namespace CorvelGUIToolkit {

// The toolkit's menu entry (the skin styles menus by the entries' class),
// with key/value data of its own (CMultiPairData). It can be linked to a
// button, so that a tool bar shows the same command as a menu: the button
// shows the entry's icon and tool tip, follows its enabled and visible state
// and triggers the entry when clicked.
class CORVELGUI_API CAction : public QAction, public CMultiPairData {
    Q_OBJECT

public:
    explicit CAction(QObject* parent = nullptr);
    CAction(const QString& text, QObject* parent);
    CAction(const QIcon& icon, const QString& text, QObject* parent);
    ~CAction() override;

    // One button at a time; a new one (or null) unlinks the previous one,
    // which keeps how it looks.
    void SetLinkButton(QAbstractButton* button);
    QAbstractButton* GetLinkButton() const;

private:
    void Init();
    void UpdateLinkButton();

    QPointer<QAbstractButton> m_pLinkButton;
    QMetaObject::Connection m_linkClick;
};

} // namespace CorvelGUIToolkit
