/*
 * Keeps an XML document as a tree in memory and reads, edits and saves it through light handles.
 * Parse turns bytes into a tree of Node under a Document, refusing DTDs, entity references, a
 * second root, nesting beyond MaxDepth and data above MaxFileSize; Write turns the tree back into
 * text. A CGenericDS is a shared pointer to the document plus a pointer to one of its nodes, so
 * copies and the handles from GetChild, GetChildByName and AddChild share one tree, keep it alive
 * and see each other's edits. A handle with no node is null: getters then return empty values and
 * setters false.
 */
#include <CorvelGUIToolkit/GenericDS.h>

#include <Plinth/FileUtil.h>

#include <QFile>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>
#include <vector>

namespace CorvelGUIToolkit {

// Attributes stay in file order as name-value pairs, so lookups are linear and saving keeps the
// order; text holds the element's character data run together.
struct CGenericDS::Node {
    QString name;
    QVector<QPair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<Node>> children;
};

struct CGenericDS::Document {
    std::unique_ptr<Node> root;

    ~Document()
    {
        // Taken apart without recursion, whatever the depth.
        std::vector<std::unique_ptr<Node>> pending;
        if (root)
            pending.push_back(std::move(root));
        while (!pending.empty()) {
            // Each node's children are moved into pending before the node goes out of scope, so no
            // destructor ever frees more than one level.
            std::unique_ptr<Node> node = std::move(pending.back());
            pending.pop_back();
            for (auto& child : node->children)
                pending.push_back(std::move(child));
        }
    }
};

namespace {

std::shared_ptr<CGenericDS::Document> Parse(const QByteArray& data)
{
    // Oversized data is refused before any parsing starts.
    if (data.size() > CGenericDS::MaxFileSize)
        return nullptr;
    auto doc = std::make_shared<CGenericDS::Document>();
    // Elements started but not yet ended; the last one is the element being filled.
    std::vector<CGenericDS::Node*> open;
    QXmlStreamReader reader(data);
    // Nothing outside the file is ever fetched.
    reader.setEntityResolver(nullptr);
    // Names stay as written (prefixes and xmlns attributes included), so a
    // saved document reads back the same.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A document type declaration or any entity reference fails the whole parse.
        case QXmlStreamReader::DTD:
            return nullptr;
        case QXmlStreamReader::EntityReference:
            return nullptr;
        case QXmlStreamReader::StartElement: {
            // With MaxDepth elements already open, one more start element fails the parse.
            if (static_cast<int>(open.size()) >= CGenericDS::MaxDepth)
                return nullptr;
            auto node = std::make_unique<CGenericDS::Node>();
            node->name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.append({a.qualifiedName().toString(), a.value().toString()});
            // The raw pointer is taken before the move; the node keeps its address because a
            // unique_ptr owns it.
            CGenericDS::Node* raw = node.get();
            if (open.empty()) {
                // A second top-level element fails the parse.
                if (doc->root)
                    return nullptr;
                doc->root = std::move(node);
            } else {
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Around child elements, blanks are layout, not a value.
            if (!open.back()->children.empty())
                open.back()->text = open.back()->text.trimmed();
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Character data outside the root element is dropped.
            if (!open.empty())
                open.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // Read errors, including a document that ends before its elements close, and input with no
    // element give null.
    if (reader.hasError() || !doc->root)
        return nullptr;
    return doc;
}

void Write(QXmlStreamWriter& writer, const CGenericDS::Node& root)
{
    // Iterative, like the reader: (node, next child to write).
    std::vector<std::pair<const CGenericDS::Node*, size_t>> stack;
    auto start = [&writer](const CGenericDS::Node& node) {
        writer.writeStartElement(node.name);
        for (const auto& a : node.attributes)
            writer.writeAttribute(a.first, a.second);
        // An element's text is written before its children, so text placed between children is
        // saved in one run at the start.
        if (!node.text.isEmpty())
            writer.writeCharacters(node.text);
    };
    start(root);
    stack.emplace_back(&root, 0);
    while (!stack.empty()) {
        auto& top = stack.back();
        if (top.second < top.first->children.size()) {
            // The index is advanced before the push because emplace_back can reallocate and leave
            // top dangling.
            const CGenericDS::Node& child = *top.first->children[top.second++];
            start(child);
            stack.emplace_back(&child, 0);
        } else {
            writer.writeEndElement();
            stack.pop_back();
        }
    }
}

} // namespace

CGenericDS::CGenericDS() = default;
CGenericDS::~CGenericDS() = default;
// Copies share the document and point at the same node; nothing is duplicated.
CGenericDS::CGenericDS(const CGenericDS&) = default;
CGenericDS& CGenericDS::operator=(const CGenericDS&) = default;

// The node must belong to doc, whose ownership keeps it alive.
CGenericDS::CGenericDS(std::shared_ptr<Document> doc, Node* node)
    : m_doc(std::move(doc))
    , m_node(node)
{
}

bool CGenericDS::LoadXML(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file over the cap is refused before any byte is read.
    if (file.size() > MaxFileSize)
        return false;
    // A file that grows while read is cut at the cap and then fails to parse.
    return LoadXMLData(file.read(MaxFileSize + 1));
}

bool CGenericDS::LoadXMLData(const QByteArray& data)
{
    std::shared_ptr<Document> doc = Parse(data);
    if (!doc)
        return false;
    // The node is taken before doc is moved away, since doc is empty afterwards.
    m_node = doc->root.get();
    m_doc = std::move(doc);
    return true;
}

bool CGenericDS::CreateXML(const QString& rootName)
{
    // An empty root name would write an element without a name, so it is refused.
    if (rootName.isEmpty())
        return false;
    auto doc = std::make_shared<Document>();
    doc->root = std::make_unique<Node>();
    doc->root->name = rootName;
    m_node = doc->root.get();
    m_doc = std::move(doc);
    return true;
}

QByteArray CGenericDS::ToXMLData() const
{
    QByteArray out;
    // A null handle or empty document gives empty bytes rather than a bare XML declaration.
    if (!m_doc || !m_doc->root)
        return out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    Write(writer, *m_doc->root);
    writer.writeEndDocument();
    return out;
}

bool CGenericDS::SaveXML(const QString& path) const
{
    if (!m_doc || !m_doc->root)
        return false;
    const QByteArray data = ToXMLData();
    // Whole or not at all, through a temporary the next start recognises.
    return Plinth::FileUtil::ReplaceFileContents(QFile::encodeName(path).toStdString(), data.toStdString());
}

bool CGenericDS::IsNull() const
{
    return m_node == nullptr;
}

QString CGenericDS::GetName() const
{
    return m_node ? m_node->name : QString();
}

QString CGenericDS::GetValue() const
{
    return m_node ? m_node->text : QString();
}

bool CGenericDS::SetValue(const QString& value)
{
    if (!m_node)
        return false;
    m_node->text = value;
    return true;
}

QString CGenericDS::GetAttribute(const QString& name, const QString& defaultValue) const
{
    if (m_node) {
        // The first attribute whose qualified name, prefix included, matches exactly wins.
        for (const auto& a : m_node->attributes)
            if (a.first == name)
                return a.second;
    }
    return defaultValue;
}

bool CGenericDS::HasAttribute(const QString& name) const
{
    if (m_node) {
        for (const auto& a : m_node->attributes)
            if (a.first == name)
                return true;
    }
    return false;
}

bool CGenericDS::SetAttribute(const QString& name, const QString& value)
{
    if (!m_node || name.isEmpty())
        return false;
    // An existing attribute is overwritten in place, keeping its position; otherwise the new one
    // goes at the end.
    for (auto& a : m_node->attributes) {
        if (a.first == name) {
            a.second = value;
            return true;
        }
    }
    m_node->attributes.append({name, value});
    return true;
}

int CGenericDS::GetChildrenCount() const
{
    return m_node ? static_cast<int>(m_node->children.size()) : 0;
}

CGenericDS CGenericDS::GetChild(int index) const
{
    if (!m_node || index < 0 || index >= static_cast<int>(m_node->children.size()))
        return CGenericDS();
    // The child handle carries m_doc, so the tree stays alive while the child handle does.
    return CGenericDS(m_doc, m_node->children[static_cast<size_t>(index)].get());
}

CGenericDS CGenericDS::GetChildByName(const QString& name) const
{
    if (m_node) {
        // The first child with exactly that name is returned; a null handle when none matches.
        for (const auto& child : m_node->children)
            if (child->name == name)
                return CGenericDS(m_doc, child.get());
    }
    return CGenericDS();
}

CGenericDS CGenericDS::AddChild(const QString& name)
{
    if (!m_node || name.isEmpty())
        return CGenericDS();
    // The new child goes after all existing ones, with no text or attributes.
    m_node->children.push_back(std::make_unique<Node>());
    Node* child = m_node->children.back().get();
    child->name = name;
    return CGenericDS(m_doc, child);
}

} // namespace CorvelGUIToolkit
