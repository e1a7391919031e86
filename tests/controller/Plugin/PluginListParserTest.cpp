/*
 * Checks how CPluginListParser turns a plug-in list in XML into application names with parallel
 * parameters (only the drag flag is compared) and a separate list of manager names. Each row is
 * parsed twice, from a temporary file through the path constructor and from memory through the
 * buffer constructor, and both must give the same applications. A second test covers a file that
 * cannot be opened and the file size limit.
 */
#include "controller/Plugin/PluginListParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using tessel::CPluginListParser;
using tessel::PluginAppParam;

struct Lists {
    // Pairs each application name with its drag flag, so order and flag are compared in one
    // equality.
    std::vector<std::pair<std::string, bool>> apps; // name, drag
    std::vector<std::string> managers;
};

Lists Read(const CPluginListParser& parser)
{
    std::vector<std::string> names;
    std::vector<PluginAppParam> params;
    Lists lists;
    parser.GetPluginLists(names, params, lists.managers);
    EXPECT_EQ(names.size(), params.size()) << "the two application lists run parallel";
    // Bounded by both sizes, so a length mismatch, already reported above, cannot read past either
    // vector.
    for (std::size_t i = 0; i < names.size() && i < params.size(); ++i)
        lists.apps.emplace_back(names[i], params[i].drag);
    return lists;
}

Lists ParseFile(const std::string& content)
{
    // The directory and the file in it are removed when dir goes out of scope at return, after the
    // parser has read them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plugin.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Raw bytes are written, so empty content gives an empty file rather than no file.
    file.write(content.data(), static_cast<qint64>(content.size()));
    file.close();
    return Read(CPluginListParser(path.toStdString()));
}

std::string List(const std::string& entries)
{
    // Supplies the XML declaration and the PluginList root; rows about other roots or a DOCTYPE
    // write their text directly.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PluginList>\n" + entries + "</PluginList>\n";
}

struct Row {
    const char* name;
    std::string content;
    Lists expected;
};

TEST(PluginListParserTest, ReadingRules)
{
    // As the rows expect, an application is kept only if id is the first attribute, type the
    // second, and the first child is text. The optional third attribute drag reads false only for
    // "0" or when absent, so "false" reads true. Manager entries go to their own list, and other
    // types, element names, roots and entity references yield nothing.
    const std::vector<Row> rows = {
        {"empty file", "", {}},
        {"not XML", "Plugin", {}},
        {"empty list", List(""), {}},
        {"root of another name", "<Plugins><Plugin id=\"1\" type=\"application\">a.so</Plugin></Plugins>", {}},
        {"application without drag", List("<Plugin id=\"1\" type=\"application\">libA.so</Plugin>\n"),
         {{{"libA.so", false}}, {}}},
        {"drag values", List("<Plugin id=\"1\" type=\"application\" drag=\"0\">z.so</Plugin>"
                             "<Plugin id=\"2\" type=\"application\" drag=\"false\">f.so</Plugin>"
                             "<Plugin id=\"3\" type=\"application\" drag=\"1\">o.so</Plugin>"
                             "<Plugin id=\"4\" type=\"application\" other=\"1\">n.so</Plugin>"),
         {{{"z.so", false}, {"f.so", true}, {"o.so", true}, {"n.so", false}}, {}}},
        {"type before id", List("<Plugin type=\"application\" id=\"1\">a.so</Plugin>"), {}},
        {"drag second", List("<Plugin id=\"1\" drag=\"1\" type=\"application\">a.so</Plugin>"), {}},
        {"other first attribute", List("<Plugin name=\"1\" type=\"application\">a.so</Plugin>"), {}},
        {"no attributes", List("<Plugin>a.so</Plugin>"), {}},
        {"manager entries apart", List("<Plugin id=\"1\" type=\"manager\">m.so</Plugin>"
                                       "<Plugin id=\"2\" type=\"application\">a.so</Plugin>"),
         {{{"a.so", false}}, {"m.so"}}},
        {"other type", List("<Plugin id=\"1\" type=\"service\">s.so</Plugin>"), {}},
        {"other element", List("<Module id=\"1\" type=\"application\">a.so</Module>"), {}},
        {"no text", List("<Plugin id=\"1\" type=\"application\"/><Plugin id=\"2\" type=\"application\"></Plugin>"), {}},
        {"first child an element", List("<Plugin id=\"1\" type=\"application\"><x/>a.so</Plugin>"), {}},
        {"names as written", List("<Plugin id=\"1\" type=\"application\">/usr/lib/x.so</Plugin>"
                                  "<Plugin id=\"2\" type=\"application\">../x.so</Plugin>"
                                  "<Plugin id=\"3\" type=\"application\">plugins/app/x.so</Plugin>"),
         {{{"/usr/lib/x.so", false}, {"../x.so", false}, {"plugins/app/x.so", false}}, {}}},
        {"internal entity not substituted",
         "<!DOCTYPE PluginList [<!ENTITY lib \"libA.so\">]>"
         "<PluginList><Plugin id=\"1\" type=\"application\">&lib;</Plugin></PluginList>",
         {}},
        {"external entity not read",
         "<!DOCTYPE PluginList [<!ENTITY lib SYSTEM \"file:///etc/hostname\">]>"
         "<PluginList><Plugin id=\"1\" type=\"application\">&lib;</Plugin></PluginList>",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Lists lists = ParseFile(row.content);
        EXPECT_EQ(lists.apps, row.expected.apps);
        EXPECT_EQ(lists.managers, row.expected.managers);
        // From memory only the applications are compared.
        const Lists memory = Read(CPluginListParser(row.content.data(), row.content.size()));
        EXPECT_EQ(memory.apps, row.expected.apps) << "same rules from memory";
    }
}

TEST(PluginListParserTest, MissingAndOversizedFilesYieldNothing)
{
    // A path that cannot be opened gives empty lists.
    EXPECT_TRUE(Read(CPluginListParser("/nonexistent/Plugin.xml")).apps.empty());

    const std::string head = "<PluginList>";
    const std::string tail = "<Plugin id=\"1\" type=\"application\">a.so</Plugin></PluginList>";
    // Pads with spaces so the file is exactly kMaxFileBytes: head is 12 bytes and tail 60, so the
    // padding is kMaxFileBytes minus 72.
    const std::size_t pad = CPluginListParser::kMaxFileBytes - head.size() - tail.size();
    EXPECT_EQ(ParseFile(head + std::string(pad, ' ') + tail).apps.size(), 1U) << "at the limit";
    // One more space puts the file a byte over the limit, and then not even the entry that parsed
    // at the limit is read.
    EXPECT_TRUE(ParseFile(head + std::string(pad + 1, ' ') + tail).apps.empty()) << "one byte over";
}

} // namespace
