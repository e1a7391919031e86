#pragma once

#include <cstddef>
#include <memory>
#include <string>

#define MARKUPSTL_API __attribute__((visibility("default")))

// A read-only walk over one XML document held in memory. The walk has a
// parent element (the document at first) and a current child of it. Names
// and texts are compared and answered byte for byte (UTF-8).
//
// The document comes from peers: it is parsed without network access, DTD
// loading or entity substitution, and refused above kMaxDocumentSize.
class MARKUPSTL_API CMarkupSTL {
public:
    static constexpr std::size_t kMaxDocumentSize = 64u * 1024u;

    CMarkupSTL();
    // Parses at once; IsWellFormed tells whether it worked.
    explicit CMarkupSTL(const std::string& strDoc);
    ~CMarkupSTL();
    CMarkupSTL(const CMarkupSTL&) = delete;
    CMarkupSTL& operator=(const CMarkupSTL&) = delete;

    // Replaces the document; false when it is too large or not well formed
    // (the walk then finds nothing).
    bool SetDoc(const std::string& strDoc);
    bool IsWellFormed() const;
    // Why the last SetDoc failed; empty after success.
    std::string GetError() const;

    // Seeks a child of the parent element named `name`, starting after the
    // current child and, when none is found there, once more from the first
    // child; the match becomes the current child.
    bool FindElem(const char* name);
    // The same, forward from the current child only, without starting over.
    bool FindNextElem(const char* name);
    // Makes the current child the parent; false when there is none.
    bool IntoElem();
    // Back to the parent's parent, the former parent becoming the current child.
    bool OutOfElem();
    // The text of the current child (its text and CDATA content); empty when
    // there is no current child.
    std::string GetData() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
