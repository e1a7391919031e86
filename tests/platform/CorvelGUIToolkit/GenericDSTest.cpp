/*
 * Tests CGenericDS, a handle onto one element of an XML document that loads from bytes or a file,
 * walks children by index or name, reads and writes attributes and text values, and saves. Handles
 * taken from the same document edit the same nodes and keep the document alive. Loading refuses
 * document types, entities, malformed text, nesting deeper than MaxDepth and input of MaxFileSize
 * bytes or more, and a failed load leaves the handle's document as it was. CFile::ReadAll is
 * tested as well: it reads one file, or joins several from a base folder in the given order.
 */
#include <CorvelGUIToolkit/File.h>
#include <CorvelGUIToolkit/GenericDS.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using CorvelGUIToolkit::CFile;
using CorvelGUIToolkit::CGenericDS;

namespace {

// ASSERT inside a void helper returns from the helper only; the test that calls it goes on.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

// The root has five child elements, with Translator twice, an empty Skin, a Layout whose Value is
// empty, a Note whose value has blanks at both ends, and an escaped ampersand in an attribute.
const QByteArray kSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<ClientConfig Version="1.0.0.1" Other="x &amp; y">
    <Translator><Value>en_us</Value></Translator>
    <Skin/>
    <Layout><Value></Value></Layout>
    <Note><Value>  two  blanks  </Value></Note>
    <Translator><Value>second</Value></Translator>
</ClientConfig>
)";

TEST(GenericDS, ReadsElementsAttributesAndValuesInOrder)
{
    CGenericDS doc;
    ASSERT_TRUE(doc.LoadXMLData(kSettings));
    EXPECT_EQ(doc.GetName(), "ClientConfig");
    EXPECT_EQ(doc.GetAttribute("Version"), "1.0.0.1");
    EXPECT_EQ(doc.GetAttribute("Other"), "x & y");
    EXPECT_EQ(doc.GetAttribute("Missing", "dflt"), "dflt");
    // The indentation text between elements is not counted, which leaves exactly five element
    // children.
    ASSERT_EQ(doc.GetChildrenCount(), 5);
    EXPECT_EQ(doc.GetChild(0).GetName(), "Translator");
    EXPECT_EQ(doc.GetChild(4).GetChildByName("Value").GetValue(), "second");
    // The first element of a name wins.
    EXPECT_EQ(doc.GetChildByName("Translator").GetChildByName("Value").GetValue(), "en_us");
    EXPECT_FALSE(doc.GetChildByName("Skin").IsNull());
    EXPECT_TRUE(doc.GetChildByName("Skin").GetChildByName("Value").IsNull());
    EXPECT_TRUE(doc.GetChildByName("Layout").GetChildByName("Value").GetValue().isEmpty());
    // Blanks inside a value are the value; indentation between elements is not.
    EXPECT_EQ(doc.GetChildByName("Note").GetChildByName("Value").GetValue(), "  two  blanks  ");
    EXPECT_TRUE(doc.GetValue().isEmpty());
    // An index equal to the count, or a negative one, gives a null handle instead of failing.
    EXPECT_TRUE(doc.GetChild(5).IsNull());
    EXPECT_TRUE(doc.GetChild(-1).IsNull());
}

TEST(GenericDS, SavedDocumentReadsBackWithChangesAndNoTemporaryFileLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KRDSetup.xml");
    CGenericDS doc;
    ASSERT_TRUE(doc.LoadXMLData(kSettings));
    CGenericDS value = doc.GetChildByName("Translator").GetChildByName("Value");
    // The value holds the characters XML must escape; reading the saved file back checks that they
    // round-trip.
    ASSERT_TRUE(value.SetValue("ko <&> \"x\""));
    ASSERT_TRUE(doc.SetAttribute("Version", "1.0.0.2"));
    ASSERT_TRUE(doc.SaveXML(path));

    CGenericDS again;
    ASSERT_TRUE(again.LoadXML(path));
    EXPECT_EQ(again.GetAttribute("Version"), "1.0.0.2");
    EXPECT_EQ(again.GetAttribute("Other"), "x & y");
    EXPECT_EQ(again.GetChildByName("Translator").GetChildByName("Value").GetValue(), "ko <&> \"x\"");
    EXPECT_EQ(again.GetChildByName("Note").GetChildByName("Value").GetValue(), "  two  blanks  ");
    ASSERT_EQ(again.GetChildrenCount(), 5);
    EXPECT_EQ(again.GetChild(1).GetName(), "Skin");
    // Only the target file is in the folder after the save, so no temporary file used while
    // writing was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KRDSetup.xml"});
}

TEST(GenericDS, FailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    CGenericDS doc;
    ASSERT_TRUE(doc.CreateXML("Root"));
    // A save into a folder that does not exist fails. A default handle has no document, so its
    // save fails and creates no file.
    EXPECT_FALSE(doc.SaveXML(dir.filePath("missing-folder/file.xml")));
    EXPECT_FALSE(CGenericDS().SaveXML(dir.filePath("empty.xml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.xml")));
}

TEST(GenericDS, RefusesUnsafeOrBrokenInput)
{
    // Each row must fail twice, once loaded from memory and once from a file.
    const struct {
        const char* name;
        QByteArray data;
    } rows[] = {
        {"document type", "<!DOCTYPE a [<!ELEMENT a ANY>]><a/>"},
        {"internal entity", "<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>"},
        {"entity expansion", "<!DOCTYPE a [<!ENTITY a \"x\"><!ENTITY b \"&a;&a;&a;\">]><a>&b;</a>"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"undeclared entity", "<a>&e;</a>"},
        {"not closed", "<a><b></a>"},
        {"two roots", "<a/><b/>"},
        {"empty", ""},
        {"text only", "hello"},
        {"too deep", QByteArray("<a>").repeated(CGenericDS::MaxDepth + 1) + QByteArray("</a>").repeated(CGenericDS::MaxDepth + 1)},
        {"too large", "<a>" + QByteArray(CGenericDS::MaxFileSize, 'x') + "</a>"},
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CGenericDS doc;
        // The "Kept" root is set up before each failed load, so its name shows whether the earlier
        // document survived.
        ASSERT_TRUE(doc.CreateXML("Kept"));
        EXPECT_FALSE(doc.LoadXMLData(row.data));
        const QString path = dir.filePath("f.xml");
        // Every row reuses the same path, replacing the previous row's file.
        WriteFile(path, row.data);
        EXPECT_FALSE(doc.LoadXML(path));
        // A failed load keeps the document the handle had.
        EXPECT_EQ(doc.GetName(), "Kept");
    }
    CGenericDS deepest;
    EXPECT_TRUE(deepest.LoadXMLData(QByteArray("<a>").repeated(CGenericDS::MaxDepth) + QByteArray("</a>").repeated(CGenericDS::MaxDepth)));
    EXPECT_FALSE(CGenericDS().LoadXML(dir.filePath("does-not-exist.xml")));
}

TEST(GenericDS, ElementsShareTheirDocument)
{
    CGenericDS doc;
    ASSERT_TRUE(doc.CreateXML("Root"));
    CGenericDS child = doc.AddChild("Item");
    child.AddChild("Value").SetValue("1");
    // A handle reached by another path, index then name, points at the same node as child's Value,
    // so the write is seen through child.
    CGenericDS alias = doc.GetChild(0).GetChildByName("Value");
    alias.SetValue("2");
    EXPECT_EQ(child.GetChildByName("Value").GetValue(), "2");
    // An element outlives the handle it came from.
    doc = CGenericDS();
    EXPECT_EQ(alias.GetValue(), "2");
    // A default handle has no document, so AddChild gives a null handle and SetValue returns
    // false.
    EXPECT_TRUE(CGenericDS().AddChild("x").IsNull());
    EXPECT_FALSE(CGenericDS().SetValue("x"));
}

TEST(File, ReadsOneFileOrSeveralInTheGivenOrder)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.qss"), "A{}");
    WriteFile(dir.filePath("b.qss"), QString::fromUtf8("B{content:\"é\"}").toUtf8());
    EXPECT_EQ(CFile::ReadAll(dir.filePath("b.qss")), QString::fromUtf8("B{content:\"é\"}"));
    EXPECT_TRUE(CFile::ReadAll(dir.filePath("missing.qss")).isEmpty());
    // A missing file adds nothing, and the other files are joined in the order listed, b before a.
    EXPECT_EQ(CFile::ReadAll({"b.qss", "missing.qss", "a.qss"}, dir.path()), QString::fromUtf8("B{content:\"é\"}A{}"));
    // A base folder with or without a trailing slash gives the same text.
    EXPECT_EQ(CFile::ReadAll({"a.qss", "b.qss"}, dir.path() + "/"), CFile::ReadAll({"a.qss"}, dir.path()) + CFile::ReadAll(dir.filePath("b.qss")));
}

} // namespace
