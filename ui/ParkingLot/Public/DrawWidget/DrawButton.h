#pragma once

#include <CorvelGUIToolkit/PushButton.h>

#include <QPixmap>

namespace ParkingLot {

// A button that draws its own picture above its own text, with a hover
// picture and a thin outline; the standard text and icon are never painted.
class CDrawButton : public CorvelGUIToolkit::CPushButton {
    Q_OBJECT

public:
    explicit CDrawButton(QWidget* parent = nullptr);
    ~CDrawButton() override;

    // The setters take effect at the next repaint.
    void SetPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }
    void SetText(const QString& text) { m_strText = text; }
    QString GetText() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    QString m_strText;
};

} // namespace ParkingLot
