#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QList>
#include <QString>

class QWidget;

namespace ParkingLot {

class CClientReaderProperty;
class CClientWriterProperty;

// Remembers where the console's frames are: reads "ClientRestore.xml" of the
// program folder once, when first used, and writes it when the program
// quits. GUI thread only.
class CClientRestoreManager : public CorvelGUIToolkit::CUiSingleton<CClientRestoreManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CClientRestoreManager>;

public:
    ~CClientRestoreManager();

    static QString FilePath();

    // Reads the file again into new reader records (run by the constructor).
    bool Load();
    // Writes one element per registered frame; true, also when the write
    // failed (which is logged).
    bool Save();
    // Reads a document's text, as Load does a file's (for tools and tests).
    bool LoadData(const QByteArray& data);

    bool HasRestoredLayout() const { return m_bHasRestoredLayout; }
    CClientReaderProperty* GetReaderProperty(int index) const;
    int GetReaderPropertyCount() const { return m_readers.size(); }

    void RegisterFrame(QWidget* frame, QWidget* parentWidget);
    void UnregisterFrame(QWidget* frame);

    void AddPage(QWidget* frame, int index, const QString& name, const QString& pluginName);
    void RemovePage(QWidget* frame, const QString& name, const QString& pluginName);
    void MovePage(QWidget* frame, int from, int to);
    QWidget* FindFrameOfPage(const QString& name, const QString& pluginName) const;
    QWidget* GetFirstFrame() const;
    void GetFrameParents(QList<QWidget*>& out) const;
    // The pages of the frame's record, front first (empty without a record).
    QList<QPair<QString, QString>> GetPages(QWidget* frame) const;

    // A stored Y that is not above the bottom of the stored screen (the
    // last screen for a number beyond them, the primary one for a negative
    // number) becomes 0.
    static int ClampY(int screen, int y);

private:
    CClientRestoreManager();
    void ClearReaders();
    CClientWriterProperty* FindWriter(QWidget* frame) const;

    bool m_bHasRestoredLayout = false;
    QList<CClientReaderProperty*> m_readers;
    QList<CClientWriterProperty*> m_writers;
};

} // namespace ParkingLot
