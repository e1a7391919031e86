#pragma once

#include <CorvelGUIToolkit/BaseDialog.h>

#include <QImage>
#include <QString>

class QLabel;
class QPrinter;
class QPushButton;

namespace CorvelGUIToolkit {

// Prints a captured picture: the dialog shows the picture with the camera's
// name and the capture time, and "Print" sends that page to a printer the
// operator picks. Modal runs go through CModalScript.
class CORVELGUI_API CPrintCaptureDialog : public CBaseDialog {
    Q_OBJECT

public:
    explicit CPrintCaptureDialog(QWidget* parent = nullptr);
    ~CPrintCaptureDialog() override;

    void SetName(const QString& name);
    void SetPixmapPath(const QString& path);
    void SetTime(const QString& time);
    // Reads the picture and lays the page out; false when the picture cannot
    // be read (the page then holds the texts alone and cannot be printed).
    bool LoadPrint();

    QString GetName() const { return m_strName; }
    QString GetTime() const { return m_strTime; }
    bool HasPicture() const { return !m_picture.isNull(); }
    // The page as printed: the picture scaled to the page's width, the name
    // and the time beneath it.
    void PaintPage(QPainter& painter, const QRect& page) const;
    // Prints the page on that printer; false without a picture.
    bool PrintTo(QPrinter& printer) const;

private:
    // Asks for a printer (the platform's print dialog) and prints.
    void OnPrint();

    QString m_strName;
    QString m_strPath;
    QString m_strTime;
    QImage m_picture;
    QLabel* m_pPictureLabel = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pTimeLabel = nullptr;
    QPushButton* m_pPrintBtn = nullptr;
    QPushButton* m_pCancelBtn = nullptr;
};

} // namespace CorvelGUIToolkit
