#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace CorvelGUIToolkit {

// An XML document, or one element of it. A loaded document stands for its root
// element; GetChild and GetChildByName hand out elements of the same document
// (they share it, so a change through one is seen by all and saved with it).
// Only elements, their attributes and their text are kept.
//
// Files are outside input: a document type declaration (and with it every
// entity declaration) is refused, no external entity is ever resolved, files
// above MaxFileSize and elements nested deeper than MaxDepth are refused.
class CORVELGUI_API CGenericDS {
public:
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    static constexpr int MaxDepth = 64;

    CGenericDS();
    ~CGenericDS();
    CGenericDS(const CGenericDS&);
    CGenericDS& operator=(const CGenericDS&);

    // Replaces this handle's document by the file's; false (document unchanged)
    // when the file cannot be read or is not acceptable XML.
    bool LoadXML(const QString& path);
    bool LoadXMLData(const QByteArray& data);
    // A new document holding only a root element of that name.
    bool CreateXML(const QString& rootName);
    // Writes the whole document through a temporary file renamed into place,
    // so a failed write leaves the previous file as it was.
    bool SaveXML(const QString& path) const;
    QByteArray ToXMLData() const;

    bool IsNull() const;
    QString GetName() const;
    QString GetValue() const;
    bool SetValue(const QString& value);
    QString GetAttribute(const QString& name, const QString& defaultValue = QString()) const;
    bool HasAttribute(const QString& name) const;
    bool SetAttribute(const QString& name, const QString& value);

    int GetChildrenCount() const;
    // A null element for an index out of range or a name no child has.
    CGenericDS GetChild(int index) const;
    CGenericDS GetChildByName(const QString& name) const;
    // Appends a child element; null when this element is null.
    CGenericDS AddChild(const QString& name);

    struct Node;
    struct Document;

private:
    CGenericDS(std::shared_ptr<Document> doc, Node* node);

    std::shared_ptr<Document> m_doc;
    Node* m_node = nullptr;
};

} // namespace CorvelGUIToolkit
