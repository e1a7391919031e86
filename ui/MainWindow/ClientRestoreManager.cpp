/*
 * Keeps two sets of frame records for the window layout: readers, built from the saved XML by Load
 * or LoadData and used to restore frames, and writers, one per registered frame, whose geometry
 * and pages Save writes back. The page calls (add, remove, move, find) work only on the writers
 * and identify a page by its pair of view name and plug-in name. The manager owns both lists.
 * Reader pointers it hands out stop being valid at the next Load or LoadData.
 */
#include "ui/MainWindow/ClientRestoreManager.h"

#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientWriterProperty.h"

#include <CorvelGUIToolkit/GenericDS.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>
#include <Plinth/Log.h>

#include <QWidget>

#include <algorithm>

namespace ParkingLot {

namespace {

constexpr const char* kClientRestoreManagerLogger = "ClientRestore";
// The smallest size a restored frame gets; a smaller stored size is replaced by it.
constexpr int kMinWidth = 1280;
constexpr int kMinHeight = 800;

// 1 << 20 is 1048576, so a stored X of 5000000 becomes 1048576; with sizes capped by the desktop,
// position plus size stays inside int.
constexpr int kFarAway = 1 << 20; // pixels off any screen

// The size of the box around all screens.
QSize DesktopSize()
{
    QRect desktop;
    for (const CorvelGUIToolkit::ScreenInfo& screen : CorvelGUIToolkit::CScreenProvider::Screens())
        desktop = desktop.united(screen.geometry);
    return desktop.size();
}

// The default applies only when the attribute is missing; any text that is not a base-10 integer,
// the empty default included, gives 0. So a missing Width reads as 0, but a missing Screen reads
// as -1.
int IntAttribute(const CorvelGUIToolkit::CGenericDS& element, const char* name, const char* defaultValue)
{
    bool ok = false;
    const int value = element.GetAttribute(QLatin1String(name), QLatin1String(defaultValue)).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

CClientRestoreManager::CClientRestoreManager()
{
    Load();
}

CClientRestoreManager::~CClientRestoreManager()
{
    ClearReaders();
    // The list is emptied before deleting, so a frame that unregisters itself while its record
    // deletes it finds no record to remove a second time.
    const QList<CClientWriterProperty*> writers = m_writers;
    m_writers.clear();
    qDeleteAll(writers);
}

QString CClientRestoreManager::FilePath()
{
    return CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("ClientRestore.xml"));
}

void CClientRestoreManager::ClearReaders()
{
    // Readers are owned here; pointers from GetReaderProperty are invalid after this.
    qDeleteAll(m_readers);
    m_readers.clear();
}

bool CClientRestoreManager::Load()
{
    // The flag is reset before the file is read, so a missing or unreadable file leaves no readers
    // and no restored layout.
    m_bHasRestoredLayout = false;
    ClearReaders();
    CorvelGUIToolkit::CGenericDS doc;
    if (!doc.LoadXML(FilePath()))
        return false;
    return LoadData(doc.ToXMLData());
}

bool CClientRestoreManager::LoadData(const QByteArray& data)
{
    m_bHasRestoredLayout = false;
    ClearReaders();
    CorvelGUIToolkit::CGenericDS root;
    // The root must be named ClientRestoreConfig; children with other names are skipped.
    if (!root.LoadXMLData(data) || root.GetName() != QLatin1String("ClientRestoreConfig"))
        return false;

    for (int i = 0; i < root.GetChildrenCount(); ++i) {
        const CorvelGUIToolkit::CGenericDS views = root.GetChild(i);
        if (views.GetName() != QLatin1String("Views"))
            continue;
        // The record is listed before it is filled, so its index in m_readers follows the order of
        // the Views elements.
        auto* reader = new CClientReaderProperty;
        m_readers.append(reader);
        reader->m_nScreen = IntAttribute(views, "Screen", "-1");
        reader->m_nCurrentIndex = IntAttribute(views, "CurrentIndex", "-1");
        reader->m_bFullScreen = IntAttribute(views, "WindowFullScreen", "-1") != 0;
        // The file is the operator's to edit: a position far beyond any
        // screen is brought near enough that position plus size stays a
        // number, and no size exceeds the screens together (the window's
        // picture is width times height).
        reader->m_nX = std::clamp(IntAttribute(views, "X", "-1"), -kFarAway, kFarAway);
        // Y is first limited like X, then set to 0 when it is at or below the bottom of its
        // screen; for example, Y 1200 on a screen 1080 pixels high gives 0.
        reader->m_nY = ClampY(reader->m_nScreen, std::clamp(IntAttribute(views, "Y", "-1"), -kFarAway, kFarAway));
        int width = IntAttribute(views, "Width", "");
        int height = IntAttribute(views, "Height", "");
        // If either side is too small, both are reset: 2000 x 600 becomes 1280 x 800, and so does
        // a missing Width or Height, which reads as 0.
        if (width < kMinWidth || height < kMinHeight) {
            width = kMinWidth;
            height = kMinHeight;
        }
        const QSize desktop = DesktopSize();
        // The size is capped at the desktop box but never below the minimum: on a 3840 x 1080
        // desktop a stored 5000 x 2000 becomes 3840 x 1080, and on a desktop 1024 pixels wide the
        // width stays 1280.
        reader->m_nWidth = std::min(width, std::max(kMinWidth, desktop.width()));
        reader->m_nHeight = std::min(height, std::max(kMinHeight, desktop.height()));

        for (int j = 0; j < views.GetChildrenCount(); ++j) {
            const CorvelGUIToolkit::CGenericDS view = views.GetChild(j);
            const QString frameId = view.GetAttribute(QStringLiteral("FrameID"));
            // A View without FrameID fails the whole load: false is returned and the flag is
            // cleared, while the records already built stay listed.
            if (frameId.isEmpty()) {
                m_bHasRestoredLayout = false;
                return false;
            }
            reader->m_pages.append(qMakePair(frameId, view.GetAttribute(QStringLiteral("PluginPID"))));
            // The layout counts as restored once any frame has a page; a Views element without
            // pages gives a reader but does not set the flag.
            m_bHasRestoredLayout = true;
        }
    }
    return m_bHasRestoredLayout;
}

int CClientRestoreManager::ClampY(int screen, int y)
{
    const QList<CorvelGUIToolkit::ScreenInfo> screens = CorvelGUIToolkit::CScreenProvider::Screens();
    if (screens.isEmpty())
        return y;
    // A negative screen uses the primary one, and a number beyond the list uses the last one; for
    // example, screen 5 of 2 screens uses index 1.
    int index = screen < 0 ? CorvelGUIToolkit::CScreenProvider::PrimaryIndex() : std::min(screen, screens.size() - 1);
    if (index < 0 || index >= screens.size())
        index = 0;
    return y >= screens.at(index).geometry.height() ? 0 : y;
}

bool CClientRestoreManager::Save()
{
    CorvelGUIToolkit::CGenericDS doc;
    // Nothing is written when the document cannot be made, and the result is still true.
    if (!doc.CreateXML(QStringLiteral("ClientRestoreConfig")))
        return true;
    for (const CClientWriterProperty* writer : m_writers) {
        CorvelGUIToolkit::CGenericDS views = doc.AddChild(QStringLiteral("Views"));
        QWidget* widget = writer->GetParentWidget();
        // Without a live parent widget the defaults are written: screen -1, position -1,-1 and,
        // from an invalid QSize, -1 x -1, which LoadData turns into the minimum size.
        int screen = -1;
        int fullScreen = 0;
        QPoint pos(-1, -1);
        QSize size;
        if (widget) {
            screen = CorvelGUIToolkit::CScreenProvider::ScreenNumber(widget);
            const auto* factory = dynamic_cast<const CorvelGUIToolkit::CWidgetSizeFactory*>(widget);
            // A maximized window counts as full screen; a widget that is not a CWidgetSizeFactory
            // writes 0.
            fullScreen = factory && (factory->IsFullScreen() || factory->IsMaximized()) ? 1 : 0;
            pos = widget->pos();
            size = widget->size();
        }
        views.SetAttribute(QStringLiteral("Screen"), QString::number(screen));
        views.SetAttribute(QStringLiteral("CurrentIndex"), QString::number(writer->m_nCurrentIndex));
        views.SetAttribute(QStringLiteral("WindowFullScreen"), QString::number(fullScreen));
        views.SetAttribute(QStringLiteral("X"), QString::number(pos.x()));
        views.SetAttribute(QStringLiteral("Y"), QString::number(pos.y()));
        views.SetAttribute(QStringLiteral("Width"), QString::number(size.width()));
        views.SetAttribute(QStringLiteral("Height"), QString::number(size.height()));
        // Pages are written front first, and LoadData reads them back in the same order.
        for (const auto& page : writer->m_pages) {
            CorvelGUIToolkit::CGenericDS view = views.AddChild(QStringLiteral("View"));
            view.SetAttribute(QStringLiteral("FrameID"), page.first);
            view.SetAttribute(QStringLiteral("PluginPID"), page.second);
        }
    }
    const QString path = FilePath();
    if (!doc.SaveXML(path))
        PLINTH_LOG_ERROR(kClientRestoreManagerLogger, "The window layout could not be written to %s.",
                         path.toUtf8().constData());
    return true;
}

CClientReaderProperty* CClientRestoreManager::GetReaderProperty(int index) const
{
    // The index follows the order of the Views elements in the file; an index out of range gives
    // null.
    return index >= 0 && index < m_readers.size() ? m_readers.at(index) : nullptr;
}

void CClientRestoreManager::RegisterFrame(QWidget* frame, QWidget* parentWidget)
{
    // Registering the same frame twice adds a second record; FindWriter finds only the first.
    m_writers.append(new CClientWriterProperty(frame, parentWidget));
}

void CClientRestoreManager::UnregisterFrame(QWidget* frame)
{
    for (int i = 0; i < m_writers.size(); ++i) {
        CClientWriterProperty* writer = m_writers.at(i);
        if (writer->GetFrame() == frame) {
            m_writers.removeAt(i);
            // The frame unregisters itself while it is being destroyed.
            writer->ReleaseFrame();
            // With the frame released, the record's destructor does not delete the frame that is
            // already being destroyed.
            delete writer;
            return;
        }
    }
}

CClientWriterProperty* CClientRestoreManager::FindWriter(QWidget* frame) const
{
    for (CClientWriterProperty* writer : m_writers) {
        if (writer->GetFrame() == frame)
            return writer;
    }
    return nullptr;
}

void CClientRestoreManager::AddPage(QWidget* frame, int index, const QString& name, const QString& pluginName)
{
    const auto page = qMakePair(name, pluginName);
    for (CClientWriterProperty* writer : m_writers) {
        // Removing the page first lets a page already in this frame move to the new index instead
        // of appearing twice.
        writer->m_pages.removeOne(page);
        if (writer->GetFrame() == frame) {
            // The index is clamped into 0..size after the removal: with 3 pages, -1 inserts at the
            // front and 10 at the end.
            const int at = std::min(std::max(index, 0), writer->m_pages.size());
            writer->m_pages.insert(at, page);
            return;
        }
    }
}

void CClientRestoreManager::RemovePage(QWidget* frame, const QString& name, const QString& pluginName)
{
    if (CClientWriterProperty* writer = FindWriter(frame))
        writer->m_pages.removeOne(qMakePair(name, pluginName));
}

void CClientRestoreManager::MovePage(QWidget* frame, int from, int to)
{
    CClientWriterProperty* writer = FindWriter(frame);
    // Both indices must name existing pages. With 3 pages, moving 0 to 2 puts the first page last,
    // while an index of 3 changes nothing.
    if (!writer || from < 0 || to < 0)
        return;
    if (from < writer->m_pages.size() && to < writer->m_pages.size())
        writer->m_pages.move(from, to);
}

QWidget* CClientRestoreManager::FindFrameOfPage(const QString& name, const QString& pluginName) const
{
    const auto page = qMakePair(name, pluginName);
    for (const CClientWriterProperty* writer : m_writers) {
        // The first record, in registration order, that holds the page wins.
        if (writer->m_pages.contains(page))
            return writer->GetFrame();
    }
    return nullptr;
}

QWidget* CClientRestoreManager::GetFirstFrame() const
{
    // Null when there are no records or when the first record's frame no longer exists.
    return m_writers.isEmpty() ? nullptr : m_writers.first()->GetFrame();
}

void CClientRestoreManager::GetFrameParents(QList<QWidget*>& out) const
{
    out.clear();
    // An entry is null for a record whose parent widget no longer exists.
    for (const CClientWriterProperty* writer : m_writers)
        out.append(writer->GetParentWidget());
}

QList<QPair<QString, QString>> CClientRestoreManager::GetPages(QWidget* frame) const
{
    const CClientWriterProperty* writer = FindWriter(frame);
    return writer ? writer->m_pages : QList<QPair<QString, QString>>();
}

} // namespace ParkingLot
