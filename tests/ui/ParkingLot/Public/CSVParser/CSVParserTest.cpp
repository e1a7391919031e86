// The CSV writer: the exact bytes other programs read, the formula guard,
// failures reported, and the busy dialog.

#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include "CsvReadBack.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/FileUtil.h>
#include <TestSupport/ChildProcess.h>
#include <TestSupport/StaleTemporaries.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using ParkingLot::CCSVParser;

// Turns two-digit hex pairs, each followed by one separator character, into bytes: the loop steps
// three characters at a time and converts each pair in base 16. The `i + 2 <= size` bound lets the
// last pair stand without a separator, so 5 characters give 2 bytes while 4 give 1.
std::string FromHex(const char* hex)
{
    std::string bytes;
    std::string text(hex);
    for (std::size_t i = 0; i + 2 <= text.size(); i += 3)
        bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A model of one column headed "H" whose rows hold these texts.
std::unique_ptr<QStandardItemModel> Model(const QStringList& cells, int columns = 1)
{
    auto model = std::make_unique<QStandardItemModel>(0, columns);
    for (int c = 0; c < columns; ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("H")));
    // Cells fill rows of `columns` cells in order, and a tail shorter than a full row is dropped.
    // So 5 cells over 2 columns make 2 rows, and an empty list makes none.
    for (int i = 0; i + columns <= cells.size(); i += columns) {
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c)
            row << new QStandardItem(cells.at(i + c));
        model->appendRow(row);
    }
    return model;
}

// Each test writes into its own QTemporaryDir, so out.csv starts absent and goes away with the
// directory.
class CsvFile : public ::testing::Test {
protected:
    QString Path(const QString& name = QStringLiteral("out.csv")) const { return m_dir.filePath(name); }
    std::string Written(const QString& name = QStringLiteral("out.csv")) const
    {
        return lwtest::ReadFileBytes(Path(name).toStdString());
    }
    // Writes what `fill` queues into a fresh file and answers its bytes.
    std::string Write(const std::function<void(CCSVParser&)>& fill)
    {
        // Runs one full Open, queue, Flush, Close cycle on a fresh parser. EXPECT rather than
        // ASSERT lets a failing step be reported while the bytes are still returned.
        CCSVParser parser;
        EXPECT_TRUE(parser.Open(Path()));
        fill(parser);
        EXPECT_TRUE(parser.Flush());
        EXPECT_TRUE(parser.Close());
        return Written();
    }

    QTemporaryDir m_dir;
};

TEST_F(CsvFile, ByteTableHoldsExactly)
{
    // `hex` holds one data line's exact bytes without its ending. The loop below adds CR LF and,
    // for model cases, puts the header line before it.
    struct Row {
        const char* name;
        std::function<void(CCSVParser&)> fill;
        bool model; // ExportModel: the header line "H" comes first
        const char* hex;
    };
    // Each fill captures its cells by value, so it outlives the lambda that built it. modelOf's
    // model is built inside the call and destroyed once ExportModel returns.
    auto rowOf = [](QStringList cells) { return [cells](CCSVParser& p) { p.AddRow(cells); }; };
    auto modelOf = [](QString cell) {
        return [cell](CCSVParser& p) {
            auto model = Model({cell});
            p.ExportModel(model.get());
        };
    };
    const Row rows[] = {
        {"three cells, one with a comma, one empty",
         rowOf({QStringLiteral("Plate"), QStringLiteral("Time, local"), QString()}), false,
         "22 50 6C 61 74 65 22 2C 22 54 69 6D 65 2C 20 6C 6F 63 61 6C 22 2C 22 22"},
        {"blanks dropped", rowOf({QStringLiteral("  abc  ")}), false, "22 61 62 63 22"},
        {"inner quotes doubled", rowOf({QStringLiteral("say \"hi\"")}), false,
         "22 73 61 79 20 22 22 68 69 22 22 22"},
        {"model cell as text formula", modelOf(QStringLiteral("abc")), true, "22 3D 22 22 61 62 63 22 22 22"},
        {"empty model cell", modelOf(QString()), true, "22 3D 22 22 22 22 22"},
        {"model cell with a comma", modelOf(QStringLiteral("a,b")), true, "22 61 2C 62 22"},
        // The formula keeps its inner quotes doubled, so it reads as the text.
        {"model cell with quotes", modelOf(QStringLiteral("say \"hi\"")), true,
         "22 3D 22 22 73 61 79 20 22 22 22 22 68 69 22 22 22 22 22 22 22"},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE names the failing case, and every case rewrites out.csv through Write.
        SCOPED_TRACE(row.name);
        const std::string expected = (row.model ? std::string("\"H\"\r\n") : std::string()) + FromHex(row.hex) + "\r\n";
        EXPECT_EQ(Write(row.fill), expected);
    }
}

TEST_F(CsvFile, EdgeCasesOfRowsAndHeader)
{
    // A row of one empty or blank cell writes no line at all, while a row of two empty cells still
    // writes two quoted empty fields.
    EXPECT_EQ(Write([](CCSVParser& p) { p.AddRow({QString()}); }), "") << "one empty cell writes nothing";
    EXPECT_EQ(Write([](CCSVParser& p) { p.AddRow({QStringLiteral("  \t ")}); }), "") << "one blank cell";
    EXPECT_EQ(Write([](CCSVParser& p) { p.AddRow({QString(), QString()}); }), "\"\",\"\"\r\n");
    EXPECT_EQ(Write([](CCSVParser& p) {
                  auto empty = Model({});
                  p.ExportModel(empty.get());
              }),
              "\"H\"\r\n")
        << "a model without rows writes its header only";
    EXPECT_EQ(Write([](CCSVParser& p) {
                  // One two-cell row is exported twice, then a null model. The header comes once
                  // for this Open, and each export adds a data line whose cells are ="..."
                  // formulas with inner quotes doubled. The null export adds nothing.
                  auto model = Model({QStringLiteral("1"), QStringLiteral("2")}, 2);
                  p.ExportModel(model.get());
                  p.ExportModel(model.get());
                  p.ExportModel(nullptr);
              }),
              "\"H\",\"H\"\r\n\"=\"\"1\"\"\",\"=\"\"2\"\"\"\r\n\"=\"\"1\"\"\",\"=\"\"2\"\"\"\r\n")
        << "one header per Open, every row CR LF, no comma before it";

    // A new Open writes the header again.
    CCSVParser parser;
    auto model = Model({QStringLiteral("x")});
    // Opening b.csv before closing a.csv drops a.csv's queue and leaves that file empty, and b.csv
    // gets its own header.
    ASSERT_TRUE(parser.Open(Path(QStringLiteral("a.csv"))));
    parser.ExportModel(model.get());
    ASSERT_TRUE(parser.Open(Path(QStringLiteral("b.csv"))));
    parser.ExportModel(model.get());
    EXPECT_TRUE(parser.Flush());
    EXPECT_TRUE(parser.Close());
    EXPECT_EQ(Written(QStringLiteral("a.csv")), "") << "the queue of the first Open is dropped";
    EXPECT_EQ(Written(QStringLiteral("b.csv")), "\"H\"\r\n\"=\"\"x\"\"\"\r\n");
}

TEST_F(CsvFile, CellsThatLineSyntaxCannotCarryStayOneField)
{
    const QStringList cells = {QStringLiteral("two\r\nlines"), QStringLiteral("a, \"b\""),
                               QStringLiteral("\"quoted\" start"), QStringLiteral("tab\tinside"),
                               QStringLiteral("Ünïcödé")};
    const std::string bytes = Write([&](CCSVParser& p) {
        p.AddRow(cells);
        auto model = Model(cells, cells.size());
        p.ExportModel(model.get());
    });
    // libcsv reads the bytes back strictly. The three rows are the AddRow line, the header of five
    // "H" cells, and the model's data line.
    lwtest::CsvRows rows;
    ASSERT_TRUE(lwtest::ReadCsv(bytes, rows));
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> asRow = {"two\r\nlines", "a, \"b\"", "\"quoted\" start", "tab\tinside",
                                            "Ünïcödé"};
    EXPECT_EQ(rows[0], asRow);
    // AddRow fields come back verbatim, and model fields come back as ="..." formulas with inner
    // quotes doubled. The one exception is the cell with a comma, which comes back unwrapped as in
    // the byte table.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"=\"two\r\nlines\"", "a, \"b\"", "=\"\"\"quoted\"\" start\"",
                                                  "=\"tab\tinside\"", "=\"Ünïcödé\""}));
}

TEST_F(CsvFile, FormulaGuardOnEveryPath)
{
    struct Case {
        const char* cell;
        const char* asRowOrHeader;  // field of AddRow and of a header
        const char* asModelCell;    // field of a model data cell
    };
    // The table shows that after blanks are trimmed, a leading =, +, - or @ gets an apostrophe on
    // the AddRow and header paths. Numbers such as -5, +3.25 and -.5 and cells of dashes only are
    // the exceptions. Model cells are instead wrapped in a ="..." formula that keeps leading
    // blanks, while the HYPERLINK cell takes the apostrophe form there too.
    const Case cases[] = {
        {"=1+2", "'=1+2", "=\"=1+2\""},
        {"+cmd", "'+cmd", "=\"+cmd\""},
        {"-2+3", "'-2+3", "=\"-2+3\""},
        {"@SUM(A1)", "'@SUM(A1)", "=\"@SUM(A1)\""},
        {"  =x", "'=x", "=\"  =x\""},
        {"=HYPERLINK(\"a\",\"b\")", "'=HYPERLINK(\"a\",\"b\")", "'=HYPERLINK(\"a\",\"b\")"},
        {"-5", "-5", "=\"-5\""},
        {"+3.25", "+3.25", "=\"+3.25\""},
        {"-.5", "-.5", "=\"-.5\""},
        {"--", "--", "=\"--\""},
        {"-", "-", "=\"-\""},
        {"plain", "plain", "=\"plain\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const QString cell = QString::fromUtf8(c.cell);
        const std::string bytes = Write([&](CCSVParser& p) {
            p.AddRow({cell});
            auto model = Model({cell});
            // Making the cell the header too sends it through the header path, which rows[1]
            // checks.
            model->setHorizontalHeaderItem(0, new QStandardItem(cell));
            p.ExportModel(model.get());
        });
        lwtest::CsvRows rows;
        ASSERT_TRUE(lwtest::ReadCsv(bytes, rows));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], std::vector<std::string>{c.asRowOrHeader}) << "AddRow";
        EXPECT_EQ(rows[1], std::vector<std::string>{c.asRowOrHeader}) << "header";
        EXPECT_EQ(rows[2], std::vector<std::string>{c.asModelCell}) << "model cell";
    }
}

TEST_F(CsvFile, WriteFailuresAreReported)
{
    CCSVParser parser;
    QSignalSpy over(&parser, &CCSVParser::SignalWriteOver);
    // An empty path and a path in a missing folder are both refused, and Flush with nothing open
    // reports false.
    EXPECT_FALSE(parser.Open(QString()));
    EXPECT_FALSE(parser.Open(Path(QStringLiteral("missing/dir/out.csv"))));
    EXPECT_FALSE(parser.Flush()) << "nothing open: nothing written";

    // /dev/full opens but fails every write for lack of space, so Flush fails and the first Close
    // reports the failure. The second Close finds nothing open. The spy, made before all these
    // calls, counts two SignalWriteOver emissions in all.
    ASSERT_TRUE(parser.Open(QStringLiteral("/dev/full")));
    parser.AddRow({QStringLiteral("lost")});
    EXPECT_FALSE(parser.Flush());
    EXPECT_FALSE(parser.Close());
    EXPECT_TRUE(parser.Close()) << "a second Close closes nothing";
    EXPECT_EQ(over.count(), 2);
}

TEST_F(CsvFile, WritesToAPipeWithTheSameBytes)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    std::thread reader([&] {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
    });
    {
        CCSVParser parser;
        // The /proc/self/fd path reopens the pipe's write end as the parser's own descriptor.
        // Closing the test's copy next leaves the parser as the only writer, so read returns 0 and
        // the reader thread, which drains the pipe meanwhile, ends once Close runs.
        ASSERT_TRUE(parser.Open(QStringLiteral("/proc/self/fd/%1").arg(fds[1])));
        ::close(fds[1]);
        parser.AddRow({QStringLiteral("a"), QStringLiteral("b,c")});
        parser.AddRow({QStringLiteral("d")});
        EXPECT_TRUE(parser.Flush());
        EXPECT_TRUE(parser.Close());
    }
    reader.join();
    EXPECT_EQ(received, "\"a\",\"b,c\"\r\n\"d\"\r\n");
}

// An export folder others may write into: a link planted at the export's
// temporary name is never written through (the export takes another name,
// held while written), and a link at the export's name to a file, or to
// none, is refused, never replaced.
TEST_F(CsvFile, APlantedLinkIsNeverWrittenThroughNorLeftAtTheName)
{
    const std::string outside = Path(QStringLiteral("outside.txt")).toStdString();
    const std::string path = Path().toStdString();
    struct Case {
        const char* name;
        std::string link;
        const char* target;
        bool written;
    };
    // The temporary name is taken to be the export's path plus ".lwtmp-" and the process id. The
    // first case plants a link there, and the others plant one at the export's name, once to the
    // outside file and once to a file that does not exist.
    const Case cases[] = {
        {"at the temporary", path + ".lwtmp-" + std::to_string(::getpid()), "outside.txt", true},
        {"at the name", path, "outside.txt", false},
        {"at the name, to no file", path, "none.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(outside) << "outside";
        // The link target is relative, so it resolves inside the test folder next to the link.
        ASSERT_EQ(0, ::symlink(c.target, c.link.c_str()));
        {
            CCSVParser parser;
            ASSERT_EQ(parser.Open(Path()), c.written);
            if (c.written) {
                std::error_code ec;
                int held = 0;
                // Every entry is offered to Plinth::FileUtil::TakeUnheldFile, and a negative
                // result on an entry that is itself a regular file counts as held. symlink_status
                // does not follow links, and any descriptor obtained is closed at once.
                for (const auto& entry : std::filesystem::directory_iterator(m_dir.path().toStdString(), ec)) {
                    const int fd = Plinth::FileUtil::TakeUnheldFile(entry.path().string());
                    held += fd < 0 && std::filesystem::is_regular_file(entry.symlink_status(ec)) ? 1 : 0;
                    if (fd >= 0)
                        ::close(fd);
                }
                EXPECT_EQ(held, 1) << "the export's temporary, held while written";
                parser.AddRow({QStringLiteral("row")});
                EXPECT_TRUE(parser.Flush());
                EXPECT_TRUE(parser.Close());
            }
        }
        // The outside file, rewritten for each case, must be unchanged, and the missing link
        // target must never have been created. out.csv is a real file only when the export went
        // ahead.
        EXPECT_EQ(lwtest::ReadFileBytes(outside), "outside");
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("none.txt"))));
        EXPECT_EQ(QFileInfo(Path()).isSymLink(), !c.written);
        if (c.written)
            EXPECT_EQ(Written(), "\"row\"\r\n");
        // Only the planted link and the outside file are left beside it.
        QDir(m_dir.path()).remove(QStringLiteral("out.csv"));
        ::unlink(c.link.c_str());
        // With out.csv and the planted link removed, the folder must list only outside.txt, so no
        // temporary was left behind.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("outside.txt")});
    }
}

int OpenFileCount()
{
    // Counts the entries of /proc/self/fd. Only differences between two counts are compared, so
    // descriptors the process already holds cancel out.
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

TEST_F(CsvFile, SecondOpenAndDestructorCloseTheFile)
{
    // The second Open must close a.csv, so the count rises by two and no more. Leaving the scope
    // runs the destructor, which brings the count back to where it started.
    const int before = OpenFileCount();
    {
        CCSVParser parser;
        ASSERT_TRUE(parser.Open(Path(QStringLiteral("a.csv"))));
        ASSERT_TRUE(parser.Open(Path(QStringLiteral("b.csv"))));
        EXPECT_EQ(OpenFileCount(), before + 2); // b.csv's stream and its writer's hold
    }
    EXPECT_EQ(OpenFileCount(), before);
}

TEST_F(CsvFile, BusyDialogShowsWhileRowsAreWritten)
{
    using CorvelGUIToolkit::CModalScript;
    CModalScript::Reset();
    // The handler calls QDialog's own exec, not an override, so the modal loop runs until
    // FlushWithWaitDialog closes it, and the script records the dialog.
    CModalScript::PushHandler([](QDialog* dialog) {
        // Wait in the real modal loop until the writing closes it.
        return dialog->QDialog::exec();
    });
    CCSVParser parser;
    ASSERT_TRUE(parser.Open(Path()));
    for (int i = 0; i < 2000; ++i)
        parser.AddRow({QString::number(i), QStringLiteral("row")});
    EXPECT_TRUE(parser.FlushWithWaitDialog());
    const QList<CorvelGUIToolkit::ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 1);
    EXPECT_EQ(transcript.first().dialogClass, QStringLiteral("CorvelGUIToolkit::CChaseDialog"));
    EXPECT_EQ(transcript.first().text, QStringLiteral("Processing..."));
    EXPECT_EQ(transcript.first().result, QDialog::Accepted);
    // The queue stays: a Flush writes it a second time.
    EXPECT_TRUE(parser.Flush());
    EXPECT_TRUE(parser.Close());
    lwtest::CsvRows rows;
    // FlushWithWaitDialog leaves the queue in place, so the file holds the 2000 rows twice.
    // rows[1999] is the last row of the first pass.
    ASSERT_TRUE(lwtest::ReadCsv(Written(), rows));
    ASSERT_EQ(rows.size(), 4000u);
    EXPECT_EQ(rows[1999], (std::vector<std::string>{"1999", "row"}));
    CModalScript::Reset();
}

} // namespace

namespace {

// An export of 200 rows, written row by row as the exports do, again and again.
constexpr int kExportRows = 200;

TEST(CsvExportKill, AKilledExportNeverLeavesAPartialFileAtItsName)
{
    const QString folderVariable = QStringLiteral("LW_CSV_KILL_FOLDER");
    // In the child role the loop never ends. Each pass writes 200 rows to export.csv, flushing
    // after every row, then closes, and the child exits with code 3 if Open fails.
    if (lwtest::ChildRole() == "export loop") {
        const QString path = QDir(qEnvironmentVariable("LW_CSV_KILL_FOLDER")).filePath(QStringLiteral("export.csv"));
        // `told` is false only during the first pass, so ReportReady is sent once, after the name
        // holds a complete export.
        for (bool told = false;; told = true) {
            CCSVParser parser;
            if (!parser.Open(path))
                std::_Exit(3);
            for (int row = 0; row < kExportRows; ++row) {
                parser.AddRow({QString::number(row), QStringLiteral("plate %1").arg(row)});
                parser.Flush();
            }
            parser.Close();
            if (!told)
                lwtest::ReportReady();
        }
    }
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("export.csv")).toStdString();
    QProcessEnvironment env;
    env.insert(folderVariable, folder.path());
    const int kills = lwtest::KillAtRandom(
        "export loop", 10, std::chrono::milliseconds(30),
        [&](int kill) {
            // The check counts newline bytes, one per row of a complete export. Any other count,
            // including 0 for a missing file, means the name held a partial export after that
            // kill.
            const std::string bytes = lwtest::ReadFileBytes(path);
            const auto rows = std::count(bytes.begin(), bytes.end(), '\n');
            EXPECT_EQ(rows, kExportRows) << "a partial export at kill " << kill;
            return rows == kExportRows;
        },
        env);
    EXPECT_EQ(kills, 10);

    // The operator's next export into the folder removes the half exports
    // of the killed runs, and nothing else.
    const lwtest::PlantedTemporaries planted =
        lwtest::PlantTemporaries(folder.path().toStdString() + "/", "export.csv");
    CCSVParser parser;
    ASSERT_TRUE(parser.Open(folder.filePath(QStringLiteral("next.csv"))));
    parser.AddRow({QStringLiteral("1"), QStringLiteral("plate 1")});
    ASSERT_TRUE(parser.Close());
    EXPECT_EQ(lwtest::TemporaryFaults(planted), std::vector<std::string>());
    const std::set<std::string> kept(planted.kept.begin(), planted.kept.end());
    for (const QFileInfo& file : QDir(folder.path()).entryInfoList({QStringLiteral("*.lwtmp-*")}, QDir::Files))
        EXPECT_EQ(kept.count(file.absoluteFilePath().toStdString()), 1u)
            << "left behind: " << file.fileName().toStdString();
}

} // namespace
