/*
 * Checks which skin plug-in CAppSetup::LoadSkin picks according to the Skin key of a settings
 * file, and what LoadStyle then puts into the application style sheet. It also checks how
 * CPluginSearch treats plug-ins whose keys or objects disagree, and that the language plug-in is
 * found in the program folder. Each SkinTest copies the real skin and the test plug-ins into a
 * temporary folder's plugins/skins, writes a settings file and loads it into the client config
 * manager before the code under test runs. Whether a library is loaded is asked of the dynamic
 * loader in no-load mode, not of Qt.
 */
#include "SettingsFiles.h"
#include "ui/CorvelApplication/AppSetup.h"
#include "ui/CorvelApplication/ClientConfigManager.h"
#include "ui/CorvelApplication/PluginSearch.h"

#include <TestSupport/TempProgramFolder.h>
#include <tessel/ILanguagePlugin.h>
#include <tessel/ISkinPlugin.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

using ParkingLot::CAppSetup;
using ParkingLot::CPluginSearch;

namespace {

// These paths come from build-time macros and end in a slash, so file names are appended directly.
const QString kBin = QStringLiteral(LW_BIN_DIR "/");
const QString kTestPlugins = QStringLiteral(LW_TEST_PLUGIN_DIR "/");
const QString kSheets = QStringLiteral(LW_SOURCE_DIR "/Flatveneer/Resources/Qss/");
// SetUp copies these beside the real skin, so every skin search runs over a folder that also holds
// these libraries.
const QStringList kTestPluginFiles{"libLwSkinWrongIid.so", "libLwSkinOtherKey.so", "libLwSkinCaseKey.so",
                                   "libLwSkinLiar.so", "libLwNotAPlugin.so"};

// With RTLD_NOLOAD, dlopen returns a handle only when the library is already in the process and
// never loads it. The handle still counts as a reference, so it is closed again to leave the load
// count unchanged.
bool IsLoaded(const QString& path)
{
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

// A missing or unreadable file yields an empty string, so it adds nothing to a concatenated
// expectation.
QString ReadSource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A program folder whose skin folder holds the real skin and the test plug-ins.
class SkinTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a half-filled
    // skins folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Skins()));
        ASSERT_TRUE(QFile::copy(kBin + "plugins/skins/libFlatveneer.so", Skins() + "libFlatveneer.so"));
        for (const QString& name : kTestPluginFiles)
            ASSERT_TRUE(QFile::copy(kTestPlugins + name, Skins() + name)) << name.toStdString();
    }

    QString Skins() const { return home.qpath() + "plugins/skins/"; }
    // Each call rewrites the same KRDSetup.xml and loads it again into the process-wide manager,
    // so consecutive rows of a table test each see their own Skin setting.
    void UseSettings(const QList<QPair<QString, QString>>& values)
    {
        const QString path = home.qpath() + "KRDSetup.xml";
        lwtest::WriteBytes(path, lwtest::SettingsXml("1.0.0.1", values));
        ParkingLot::CClientConfigManager::Instance()->LoadConfig(path);
    }
    // Lists every file in the skins folder that the process currently has loaded, in name order,
    // so the result can be compared with a literal list.
    QStringList LoadedFiles() const
    {
        QStringList loaded;
        for (const QString& name : QDir(Skins()).entryList(QDir::Files, QDir::Name))
            if (IsLoaded(Skins() + name))
                loaded << name;
        return loaded;
    }

    lwtest::TempProgramFolder home;
};

TEST_F(SkinTest, SkinThatNoPluginAnswersToLoadsNothing)
{
    // The empty-value row passes a null string, which SettingsXml turns into a Skin element with
    // no Value child.
    const struct {
        const char* name;
        QList<QPair<QString, QString>> settings;
    } rows[] = {
        {"letter case differs", {{"Skin", "FLATVENEER"}}},
        {"no plug-in offers it", {{"Skin", "Marble"}}},
        {"empty value", {{"Skin", QString()}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UseSettings(row.settings);
        EXPECT_FALSE(CAppSetup::LoadSkin());
        // After each row nothing from the folder may stay loaded, and the real skin's style sheet
        // must not be registered as a resource.
        EXPECT_EQ(LoadedFiles(), QStringList());
        EXPECT_FALSE(QFile::exists(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss"));
    }
}

// A selected skin stays loaded for the rest of the process, so one case each.
TEST_F(SkinTest, SkinNamedBySettingsIsTheOnlyLibraryLoaded)
{
    UseSettings({{"Skin", "Flatveneer"}});
    EXPECT_TRUE(CAppSetup::LoadSkin());
    // Only the named library stays loaded, although the folder also holds the five test plug-ins.
    EXPECT_EQ(LoadedFiles(), QStringList{"libFlatveneer.so"});
    EXPECT_TRUE(QFile::exists(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss"));
}

TEST_F(SkinTest, WithoutSkinKeyFlatveneerIsLoaded)
{
    UseSettings({{"Translator", "en_us"}});
    EXPECT_TRUE(CAppSetup::LoadSkin());
    EXPECT_EQ(LoadedFiles(), QStringList{"libFlatveneer.so"});
}

TEST_F(SkinTest, CaseVariantIsSelectedOnlyByItsOwnKey)
{
    // The lower-case key picks the case-variant plug-in, and the real skin's sheet stays absent.
    // Together with the FLATVENEER row above, this shows that key matching distinguishes letter
    // case in both directions.
    UseSettings({{"Skin", "flatveneer"}});
    EXPECT_TRUE(CAppSetup::LoadSkin());
    EXPECT_EQ(LoadedFiles(), QStringList{"libLwSkinCaseKey.so"});
    EXPECT_FALSE(QFile::exists(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss"));
}

TEST_F(SkinTest, StyleSheetIsTheToolkitSheetsInTheirOrderThenTheConsoles)
{
    UseSettings({{"Skin", "Flatveneer"}});
    ASSERT_TRUE(CAppSetup::LoadSkin());
    CAppSetup::LoadStyle();
    QString expected;
    // The expected sheet is these sixteen toolkit sheets in exactly this order with nothing
    // between them, then the console's two sheets, then the plate plug-in's. Any reordering or
    // inserted separator breaks the equality.
    for (const char* name : {"ComboBox", "CheckBox", "Dialog", "VolumeWidget", "Bar", "Tree", "ToolBox", "Tab",
                             "TimeSlider", "Slider", "Radio", "Edit", "Button", "ScheduleWidget", "Menu", "Widget"})
        expected += ReadSource(kSheets + "CorvelGUIToolkit/" + name + ".qss");
    expected += ReadSource(kSheets + "ParkingLot/ParkingLot.qss") + ReadSource(kSheets + "ParkingLot/Calendar.qss");
    // The plate plug-in's rules apply application-wide too.
    expected += ReadSource(kSheets + "Platescope/Platescope.qss");
    EXPECT_EQ(qApp->styleSheet(), expected);
    // MacSpecial makes the count of seventeen below (sixteen listed above plus this one), and it
    // must be left out of the joined style sheet.
    EXPECT_FALSE(qApp->styleSheet().contains("Lucida Grande")) << "MacSpecial.qss";
    // The skin ships every toolkit sheet, MacSpecial included.
    EXPECT_EQ(QDir(":/ParkingLot/Qss/CorvelGUIToolkit").entryList(QDir::Files).size(), 17);
}

// Compares only the red, green and blue bytes, with alpha masked out, and needs an exact match. It
// returns at the first matching pixel.
bool HasColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

TEST_F(SkinTest, CheckBoxesDrawTheSkinsPictures)
{
    UseSettings({{"Skin", "Flatveneer"}});
    ASSERT_TRUE(CAppSetup::LoadSkin());
    CAppSetup::LoadStyle();
    QWidget form;
    // A white background keeps the red under test from coming from the form itself.
    form.setStyleSheet("QWidget { background: #ffffff; }");
    auto* layout = new QVBoxLayout(&form);
    auto* remember = new QCheckBox("Remember Password", &form);
    auto* automatic = new QCheckBox("Automatic Login", &form);
    remember->setChecked(true);
    layout->addWidget(remember);
    layout->addWidget(automatic);
    form.resize(232, 60);
    form.show();
    // Each grab covers a strip 20 pixels wide at the left edge of its box, over the box's full
    // height.
    const QImage checked = remember->grab(QRect(0, 0, 20, remember->height())).toImage();
    const QImage unchecked = automatic->grab(QRect(0, 0, 20, automatic->height())).toImage();
    // The ticked picture is drawn in the skin's red, the empty one is not.
    EXPECT_TRUE(HasColour(checked, qRgb(0xeb, 0x12, 0x1a)));
    EXPECT_FALSE(HasColour(unchecked, qRgb(0xeb, 0x12, 0x1a)));
    // The screenshot is only saved for viewing; nothing checks it.
    QDir().mkpath(LW_SCREENSHOT_DIR);
    form.grab().save(LW_SCREENSHOT_DIR "/Flatveneer_checkboxes.png");
}

TEST_F(SkinTest, WithoutSkinTheStyleSheetIsEmpty)
{
    UseSettings({{"Skin", "Marble"}});
    EXPECT_FALSE(CAppSetup::LoadSkin());
    // A non-empty sheet is set first, so the check proves that LoadStyle clears it and not merely
    // that none was ever set.
    qApp->setStyleSheet("QWidget{}");
    CAppSetup::LoadStyle();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(SkinTest, UnloadingTheSkinRemovesItsResources)
{
    // This first check holds only when no earlier test in the same process left the skin loaded.
    EXPECT_FALSE(QFile::exists(":/ParkingLot/Images/ParkingLot/LoadingBgEnglish.png"));
    QPluginLoader loader(Skins() + "libFlatveneer.so");
    // Clearing the hints drops the prevent-unload hint that QPluginLoader sets by default; with
    // that hint, unload() would leave the library in memory.
    loader.setLoadHints(QLibrary::LoadHints());
    ASSERT_TRUE(loader.load());
    EXPECT_TRUE(QFile::exists(":/ParkingLot/Images/ParkingLot/LoadingBgEnglish.png"));
    EXPECT_TRUE(QFile::exists(":/ParkingLot/Qss/Login/Login.qss"));
    EXPECT_TRUE(QFile::exists(":/Quenmar/GUIPublic/CheckBox/checkbox_checked.png"));
    EXPECT_TRUE(QFile::exists(":/ParkingLot/Images/ParkingLot/img_locked.png"));
    auto* skin = qobject_cast<Tessel::ISkinPlugin*>(loader.instance());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->keys(), QStringList{"Flatveneer"});
    EXPECT_EQ(loader.metaData().value("MetaData").toObject().value("Keys").toArray().size(), 1);
    // Repeated instance() calls hand back the same root object.
    EXPECT_EQ(loader.instance(), loader.instance());
    ASSERT_TRUE(loader.unload());
    EXPECT_FALSE(IsLoaded(Skins() + "libFlatveneer.so"));
    // After unload the library is gone from the process, and the resources it registered no longer
    // resolve.
    EXPECT_FALSE(QFile::exists(":/ParkingLot/Qss/ParkingLot/ParkingLot.qss"));
    EXPECT_FALSE(QFile::exists(":/ParkingLot/Images/ParkingLot/LoadingBgEnglish.png"));
}

TEST_F(SkinTest, PluginWhoseObjectDeniesItsKeyIsUnloadedAgain)
{
    // The liar plug-in is copied into a folder of its own, so the search cannot reach any other
    // library.
    const QString alone = home.qpath() + "liar/";
    ASSERT_TRUE(QDir().mkpath(alone));
    ASSERT_TRUE(QFile::copy(kTestPlugins + "libLwSkinLiar.so", alone + "libLwSkinLiar.so"));
    EXPECT_EQ(CPluginSearch::FindPlugin<Tessel::ISkinPlugin>("Flatveneer", alone), nullptr);
    EXPECT_FALSE(IsLoaded(alone + "libLwSkinLiar.so"));
    // A null key over the full skins folder finds nothing and leaves every library unloaded.
    EXPECT_EQ(CPluginSearch::FindPlugin<Tessel::ISkinPlugin>(QString(), Skins()), nullptr);
    EXPECT_TRUE(LoadedFiles().isEmpty());
}

TEST_F(SkinTest, AlreadyLoadedPluginIsAskedAndKept)
{
    // This library is loaded before any search. The search may ask it, but it must not unload it,
    // even when it does not answer the key.
    QPluginLoader early(Skins() + "libLwSkinOtherKey.so");
    ASSERT_TRUE(early.load());
    EXPECT_EQ(CPluginSearch::FindPlugin<Tessel::ISkinPlugin>("Marble", Skins()), nullptr);
    EXPECT_TRUE(IsLoaded(Skins() + "libLwSkinOtherKey.so"));
    // The early library answers this key, and afterwards it is still the only one loaded.
    EXPECT_NE(CPluginSearch::FindPlugin<Tessel::ISkinPlugin>("Woodgrain", Skins()), nullptr);
    EXPECT_EQ(LoadedFiles(), QStringList{"libLwSkinOtherKey.so"});
}

TEST(Language, TheLanguagePluginIsFoundInTheProgramFolder)
{
    ::setenv("LOTWARDEN_HOME", LW_BIN_DIR, 1);
    EXPECT_TRUE(CAppSetup::LoadLanguage());
    ::unsetenv("LOTWARDEN_HOME");

    QPluginLoader first(kBin + "libTonguebox.so");
    QPluginLoader second(kBin + "libTonguebox.so");
    // Two loaders on the same file share one root object.
    QObject* root = first.instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(second.instance(), root);
    EXPECT_STREQ(root->metaObject()->className(), "Tonguebox::CTonguebox");
    auto* language = qobject_cast<Tessel::ILanguagePlugin*>(root);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->keys(), QStringList{"Tonguebox"});
    EXPECT_TRUE(language->LanguagePluginOperation(nullptr));
    // The object answers the language interface id and refuses the skin one.
    EXPECT_NE(root->qt_metacast("com.Quillon(QX).ILanguagePlugin/1.0"), nullptr);
    EXPECT_EQ(root->qt_metacast("com.Quillon(QX).ISkinPlugin/1.0"), nullptr);

    // The loaded plug-in provides exactly 25 picture files under this folder.
    const QString pictures = ":/Tessel/Menu/Images/System/Menu/";
    EXPECT_TRUE(QFile::exists(pictures + "Spainish.png"));
    EXPECT_FALSE(QFile::exists(pictures + "Danish.png"));
    EXPECT_FALSE(QFile::exists(pictures + "Malaysia.png"));
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 25);
}

TEST(Language, NoLanguagePluginInAFolderWithoutOne)
{
    lwtest::TempProgramFolder home;
    EXPECT_FALSE(CAppSetup::LoadLanguage());
}

} // namespace
