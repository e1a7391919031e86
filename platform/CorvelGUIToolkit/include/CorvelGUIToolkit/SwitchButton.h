#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QString>

namespace CorvelGUIToolkit {

// An on/off switch: a click flips it; each state has its picture, text and
// text colour.
class CORVELGUI_API CSwitchButton : public QPushButton {
    Q_OBJECT

public:
    explicit CSwitchButton(QWidget* parent = nullptr);
    ~CSwitchButton() override;

    // textOverPixmap: the text is drawn over the picture instead of beside it.
    void SetPixmapAndText(const QPixmap& onPixmap, const QString& onText, const QPixmap& offPixmap,
                          const QString& offText, bool textOverPixmap);
    void SetTextColor(const QColor& onColor, const QColor& offColor);
    // Sets the state without emitting SignalSwitched.
    void SetInitOnorOff(bool on);
    bool GetOnorOff() const { return m_bOn; }

Q_SIGNALS:
    void SignalSwitched(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bOn = false;
    QPixmap m_onPixmap;
    QPixmap m_offPixmap;
    QString m_strOn;
    QString m_strOff;
    QColor m_onColor;
    QColor m_offColor;
    bool m_bTextOverPixmap = false;
};

} // namespace CorvelGUIToolkit
