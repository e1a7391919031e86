/*
 * Implements CMarkupSTL on a libxml2 tree: SetDoc parses the text into a tree that Impl owns, and
 * the walk is two node pointers into it, the parent (null for the document level) and the current
 * child. FindElem and FindNextElem scan the parent's child list for elements with an exact name,
 * IntoElem and OutOfElem move the pair down and up, and GetData joins the current element's direct
 * text and CDATA children. Each SetDoc frees the old tree and resets the walk before parsing, so
 * no pointer outlives its tree.
 */
#include <MarkupSTL/MarkupSTL.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace {

bool IsElementNamed(const xmlNode* node, const char* name)
{
    // Compared with strcmp, byte for byte; text, comment and other non-element nodes never match.
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

xmlNode* FirstChild(xmlNode* parent)
{
    return parent ? parent->children : nullptr;
}

} // namespace

struct CMarkupSTL::Impl {
    xmlDoc* doc = nullptr;
    xmlNode* parent = nullptr; // null: the document level
    // Null means no child chosen yet, so searches begin at the parent's first child.
    xmlNode* current = nullptr;
    std::string error;

    ~Impl() { Free(); }

    // Both walk pointers point into doc, so they are cleared together with it.
    void Free()
    {
        if (doc)
            xmlFreeDoc(doc);
        doc = nullptr;
        parent = nullptr;
        current = nullptr;
    }

    // The first node at the parent's level.
    xmlNode* First() const
    {
        if (!doc)
            return nullptr;
        // At the document level the list holds the root element and any top-level comments or
        // processing instructions.
        return parent ? FirstChild(parent) : doc->children;
    }

    xmlNode* Search(xmlNode* from, const char* name) const
    {
        for (xmlNode* node = from; node; node = node->next)
            if (IsElementNamed(node, name))
                return node;
        return nullptr;
    }
};

CMarkupSTL::CMarkupSTL()
    : m_impl(std::make_unique<Impl>())
{
}

CMarkupSTL::CMarkupSTL(const std::string& strDoc)
    : CMarkupSTL()
{
    SetDoc(strDoc);
}

CMarkupSTL::~CMarkupSTL() = default;

bool CMarkupSTL::SetDoc(const std::string& strDoc)
{
    // A function-local static, so xmlInitParser runs once, and C++ makes that first run safe when
    // threads race.
    static const bool s_initialised = (xmlInitParser(), true); // before parsers run on several threads
    (void)s_initialised;
    // The old tree is freed even when the new text is then refused, so a failed SetDoc leaves
    // nothing to walk.
    m_impl->Free();
    m_impl->error.clear();
    if (strDoc.size() > kMaxDocumentSize) {
        m_impl->error = "document larger than " + std::to_string(kMaxDocumentSize) + " bytes";
        return false;
    }
    if (strDoc.empty()) {
        m_impl->error = "empty document";
        return false;
    }
    // No network, no DTD loading, no entity substitution, no huge-tree
    // allowance; errors stay out of stderr.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // The size check above keeps the length within int range.
    m_impl->doc = xmlReadMemory(strDoc.data(), static_cast<int>(strDoc.size()), "notice.xml", nullptr, options);
    if (!m_impl->doc) {
        const xmlError* last = xmlGetLastError();
        m_impl->error = last && last->message ? last->message : "not well formed";
        // Trailing newlines and spaces of the libxml2 message are trimmed for GetError.
        while (!m_impl->error.empty() && (m_impl->error.back() == '\n' || m_impl->error.back() == ' '))
            m_impl->error.pop_back();
        // Cleared so a stale error is not reported by a later read of libxml2's last error.
        xmlResetLastError();
        return false;
    }
    return true;
}

bool CMarkupSTL::IsWellFormed() const
{
    return m_impl->doc != nullptr;
}

std::string CMarkupSTL::GetError() const
{
    return m_impl->error;
}

bool CMarkupSTL::FindElem(const char* name)
{
    if (!name)
        return false;
    // Example: children a, b, a with the second a current finds nothing after it, then restarts
    // and finds the first a.
    xmlNode* found = m_impl->Search(m_impl->current ? m_impl->current->next : m_impl->First(), name);
    // The restart is needed only when there was a current child; otherwise the first search
    // already began at the first one.
    if (!found && m_impl->current)
        found = m_impl->Search(m_impl->First(), name);
    if (!found)
        return false;
    m_impl->current = found;
    return true;
}

bool CMarkupSTL::FindNextElem(const char* name)
{
    if (!name)
        return false;
    xmlNode* found = m_impl->Search(m_impl->current ? m_impl->current->next : m_impl->First(), name);
    // Without a match the current child stays as it was.
    if (!found)
        return false;
    m_impl->current = found;
    return true;
}

bool CMarkupSTL::IntoElem()
{
    if (!m_impl->current)
        return false;
    m_impl->parent = m_impl->current;
    // Cleared so the next search starts at the new parent's first child.
    m_impl->current = nullptr;
    return true;
}

bool CMarkupSTL::OutOfElem()
{
    if (!m_impl->parent)
        return false;
    m_impl->current = m_impl->parent;
    xmlNode* up = m_impl->parent->parent;
    // The root's parent is the document node, not an element, so leaving the root returns to the
    // document level.
    m_impl->parent = (up && up->type == XML_ELEMENT_NODE) ? up : nullptr;
    return true;
}

std::string CMarkupSTL::GetData() const
{
    std::string text;
    if (!m_impl->current)
        return text;
    // Only direct children count; text inside nested elements is not included.
    for (const xmlNode* node = m_impl->current->children; node; node = node->next) {
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content)
            text += reinterpret_cast<const char*>(node->content);
    }
    return text;
}
