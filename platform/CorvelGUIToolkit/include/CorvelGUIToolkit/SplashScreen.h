#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QSplashScreen>
#include <QString>

namespace CorvelGUIToolkit {

// A splash window with a one-line message of its own drawn over the picture.
class CORVELGUI_API CSplashScreen : public QSplashScreen {
    Q_OBJECT

public:
    CSplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CSplashScreen() override;

    // Replaces the message and repaints at once (QSplashScreen's repaint,
    // which also handles every pending event of the GUI thread).
    void SetMessageInfo(const QString& text, int alignment, const QColor& color);
    // The same, painting only: no pending event is handled.
    void PaintMessageInfo(const QString& text, int alignment, const QColor& color);
    QString GetMessageInfo() const { return m_strMessage; }
    int GetMessageAlignment() const { return m_nAlignment; }
    QColor GetMessageColor() const { return m_color; }

protected:
    void drawContents(QPainter* painter) override;

private:
    QString m_strMessage;
    int m_nAlignment = Qt::AlignCenter;
    QColor m_color;
};

} // namespace CorvelGUIToolkit
