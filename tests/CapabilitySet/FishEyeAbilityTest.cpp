// The fish-eye ability document read into its record, and the safe reading
// of documents that come from devices.

#include "CapabilitySet/FishEyeAbility.h"

#include "CapabilityTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace CapabilitySet;
using lwtest::ExpectFields;

std::string FishEye(const std::string& body)
{
    return "<FishEyeAbility version=\"2.0\">" + body + "</FishEyeAbility>";
}

TEST(FishEyeAbility, FullDocumentGivesEveryField)
{
    const FishEyeAbility r(lwtest::ReadFixture("fisheye_full.xml"));
    const auto& entries = r.ChipCorrect.DisplayMode.DisplayModeEntry;
    ASSERT_EQ(entries.size(), 2u) << "the entry without child nodes is skipped, the one after it read";
    ExpectFields({
        LW_FIELD(r.IsSupported(), true), LW_FIELD(r.channelNO, 7), LW_FIELD(r.correctMode.supported, true),
        LW_FIELD(r.mountType.supported, true), LW_FIELD(r.ChipCorrect.supported, true),
        LW_FIELD(r.ChipCorrect.DisplayMode.supported, true), LW_FIELD(entries[0].supported, true),
        LW_FIELD(entries[0].id, 1), LW_FIELD(entries[1].id, 2), LW_FIELD(r.MotionDetectTrack.supported, true),
    });
    EXPECT_EQ(r.correctMode.opt, (std::vector<std::string>{"chip", "client"}));
    EXPECT_EQ(r.mountType.opt, (std::vector<std::string>{"ceiling", "wall", "desktop"}));
    EXPECT_EQ(entries[0].mountMode, "ceiling");
    EXPECT_EQ(entries[0].mode.opt, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(entries[1].mode.opt, (std::vector<int>{3, 4}));
    EXPECT_EQ(r.MotionDetectTrack.trackMode.opt, (std::vector<std::string>{"auto", "manual"}));
}

TEST(FishEyeAbility, SupportedFollowsEachReadingKind)
{
    struct Row {
        const char* what;
        std::string body;
        bool supported;
    };
    const Row rows[] = {
        {"channel only", "<channelNO>3</channelNO>", true},
        {"options without values", "<correctMode opt=\"\"/>", false},
        {"options of blanks", "<correctMode opt=\" \"/>", true},
        {"element without options", "<mountType>ceiling</mountType>", false},
        {"display mode without entries", "<ChipCorrect><DisplayMode><Other/></DisplayMode></ChipCorrect>", false},
        {"entry without child nodes", "<ChipCorrect><DisplayMode><DisplayModeEntry/></DisplayMode></ChipCorrect>",
         false},
        {"entry of blanks", "<ChipCorrect><DisplayMode><DisplayModeEntry> </DisplayModeEntry></DisplayMode>"
                            "</ChipCorrect>",
         true},
        {"track modes", "<MotionDetectTrack><trackMode opt=\"auto\"/></MotionDetectTrack>", true},
        {"empty track modes", "<MotionDetectTrack><trackMode opt=\",\"/></MotionDetectTrack>", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FishEyeAbility(FishEye(row.body)).supported, row.supported);
    }
}

// Expects ",a, b c,,d," to give {"a", "b", "d"}: the empty pieces from the leading, doubled and
// trailing commas are dropped, the blank before b is skipped, and the piece " b c" yields only
// "b". The numeric list "1,,2, 3" gives {1, 2, 3} by the same rule.
TEST(FishEyeAbility, OptionsSplitAtCommasDroppingEmptyPieces)
{
    const FishEyeAbility r(FishEye("<mountType opt=\",a, b c,,d,\"/><ChipCorrect><DisplayMode><DisplayModeEntry>"
                                   "<mode opt=\"1,,2, 3\"/></DisplayModeEntry></DisplayMode></ChipCorrect>"));
    EXPECT_EQ(r.mountType.opt, (std::vector<std::string>{"a", "b", "d"}));
    ASSERT_EQ(r.ChipCorrect.DisplayMode.DisplayModeEntry.size(), 1u);
    EXPECT_EQ(r.ChipCorrect.DisplayMode.DisplayModeEntry[0].mode.opt, (std::vector<int>{1, 2, 3}));
    // An entry whose only child is mode still counts as supported.
    EXPECT_TRUE(r.ChipCorrect.DisplayMode.DisplayModeEntry[0].supported);
}

// Children are looked up in a fixed order, and each search starts after the last match. A
// mountType placed before correctMode is therefore never found. Unknown elements and comments
// between two wanted elements are passed over.
TEST(FishEyeAbility, OrderedLookUpPassesOverWhatStandsBefore)
{
    const FishEyeAbility before(FishEye("<mountType opt=\"wall\"/><correctMode opt=\"chip\"/>"));
    EXPECT_EQ(before.correctMode.opt, std::vector<std::string>{"chip"});
    EXPECT_TRUE(before.mountType.opt.empty()) << "mountType stands before correctMode, read earlier";
    const FishEyeAbility after(FishEye("<correctMode opt=\"chip\"/><Unknown/><!-- c --><mountType opt=\"wall\"/>"));
    EXPECT_EQ(after.mountType.opt, std::vector<std::string>{"wall"});

    // A root of a different name leaves the record unsupported, even though it holds a channelNO
    // that would otherwise be read.
    const FishEyeAbility otherRoot("<FishEyeIPCAbility version=\"2.0\"><channelNO>7</channelNO></FishEyeIPCAbility>");
    EXPECT_FALSE(otherRoot.supported);
}

TEST(FishEyeAbility, DeviceDocumentsAreReadWithoutEntitiesOrNetwork)
{
    // Declared entities are not expanded, external ones never fetched.
    const FishEyeAbility internal("<!DOCTYPE FishEyeAbility [<!ENTITY n \"5\">]>"
                                  "<FishEyeAbility><channelNO>&n;</channelNO></FishEyeAbility>");
    // The document still counts as supported, but channelNO stays 0 because &n; is not replaced by
    // "5".
    EXPECT_TRUE(internal.supported);
    EXPECT_EQ(internal.channelNO, 0u);
    const FishEyeAbility external("<!DOCTYPE FishEyeAbility [<!ENTITY n SYSTEM \"file:///etc/hostname\">]>"
                                  "<FishEyeAbility><channelNO>&n;</channelNO><correctMode opt=\"chip\"/>"
                                  "</FishEyeAbility>");
    // The external entity is left unresolved, so channelNO stays 0, yet correctMode after it is
    // still read.
    EXPECT_EQ(external.channelNO, 0u);
    EXPECT_EQ(external.correctMode.opt, std::vector<std::string>{"chip"});

    // Nested entities that would multiply the text: read at once, not multiplied.
    std::string laughs = "<!DOCTYPE FishEyeAbility [<!ENTITY a \"1234567890\">";
    char previous = 'a';
    for (char name = 'b'; name <= 'j'; ++name, ++previous)
        laughs += std::string("<!ENTITY ") + name + " \"&" + previous + ";&" + previous + ";&" + previous + ";&" +
                  previous + ";&" + previous + ";&" + previous + ";&" + previous + ";&" + previous + ";\">";
    laughs += "]><FishEyeAbility><mountType opt=\"&j;\"/><channelNO>&j;</channelNO></FishEyeAbility>";
    // Collects log output while the document is read; its messages are not checked in this case.
    lwtest::CRootLogCapture log;
    const auto start = std::chrono::steady_clock::now();
    const FishEyeAbility bomb(laughs);
    // The loose time bound and the empty results together show that j was never expanded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(bomb.mountType.opt.empty());
    EXPECT_EQ(bomb.channelNO, 0u);

    // The text ends at its first zero byte.
    const FishEyeAbility cut(FishEye("<channelNO>4</channelNO>") + std::string(1, '\0') + "garbage");
    EXPECT_EQ(cut.channelNO, 4u);
}

} // namespace
