// The public BMP suite: every good file programs bit-exact (the printer's
// stored logo against the same file decoded by ImageMagick), every bad one
// ends in one clear message, and every questionable one loads or is refused
// cleanly.
#include "emulator_process.h"
#include "logo_expectations.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString suiteFolder(const char* kind) { return QStringLiteral(BMPSUITE_DIR "/") + QLatin1String(kind); }

std::vector<std::string> suiteFiles(const char* kind) {
    std::vector<std::string> files;
    for (const QString& name : QDir(suiteFolder(kind)).entryList({"*.bmp"}, QDir::Files, QDir::Name))
        files.push_back(name.toStdString());
    return files;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The picture as ImageMagick decodes it, alpha dropped: a decoder that owes
// nothing to Qt's.
QImage decodeIndependently(const QString& path, QString& error) {
    const QString convert = QStringLiteral("/usr/bin/convert");
    if (!QFile::exists(convert)) {
        error = "ImageMagick's convert is missing (Debian package imagemagick)";
        return {};
    }
    QProcess process;
    process.start(convert, {path, "-alpha", "off", "-depth", "8", "ppm:-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        error = "convert failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QImage image = QImage::fromData(process.readAllStandardOutput(), "PPM");
    if (image.isNull()) error = "convert's output is not a PPM picture";
    return image;
}

// Each file is opened through either filter of the file dialog: a BMP
// chosen through "Все изображения" loads exactly as through "BMP файл",
// with no preparation in between.
class SuiteTest : public ConnectedToolTest {
protected:
    void open(const char* kind, const std::string& file, Filter filter) {
        OnModalDialog preparation("prepare", [](QDialog*) {});
        openPicture(suiteFolder(kind) + "/" + QString::fromStdString(file), filter);
        EXPECT_FALSE(preparation.Acted()) << "a BMP went to be prepared";
    }

    void programsBitExact(const std::string& file, Filter filter) {
        const QString path = suiteFolder("g") + "/" + QString::fromStdString(file);
        QString error;
        const QImage reference = decodeIndependently(path, error);
        ASSERT_FALSE(reference.isNull()) << qPrintable(error);

        open("g", file, filter);
        ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
        click(Form1->Button3);
        EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
        EXPECT_EQ(LoggedRows(printer), ExpectedRows(reference));
        EXPECT_EQ(CompareStoredLogo(QImage(QString::fromStdString(printer.pngPath())), reference), "");
    }

    void isRefusedWithOneClearMessage(const std::string& file, Filter filter) {
        open("b", file, filter);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file))) << qPrintable(messages[0].text);
        EXPECT_FALSE(Form1->Button3->Enabled());
        EXPECT_FALSE(Form1->Button6->Enabled());
        EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
    }

    void loadsOrIsRefusedCleanly(const std::string& file, Filter filter) {
        open("q", file, filter);
        const bool loaded = Form1->Button3->Enabled();
        EXPECT_EQ(Form1->Button6->Enabled(), loaded);
        if (loaded) {
            EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
            const TGraphic* picture = Form1->Image1->Picture()->Graphic();
            ASSERT_NE(picture, nullptr);
            EXPECT_GT(picture->Width(), 0);
            EXPECT_GT(picture->Height(), 0);
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file))) << qPrintable(messages[0].text);
            EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
        }
    }
};

}  // namespace

TEST(BmpSuite, IsThere) {
    EXPECT_GT(suiteFiles("g").size(), 20u) << qPrintable(suiteFolder("g"));
    EXPECT_GT(suiteFiles("b").size(), 10u) << qPrintable(suiteFolder("b"));
    EXPECT_GT(suiteFiles("q").size(), 10u) << qPrintable(suiteFolder("q"));
}

class GoodBmpTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GoodBmpTest, ProgramsBitExact) { programsBitExact(GetParam(), BmpFilter); }

INSTANTIATE_TEST_SUITE_P(Good, GoodBmpTest, ::testing::ValuesIn(suiteFiles("g")), testName);

class GoodBmpAsAnyPictureTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(GoodBmpAsAnyPictureTest, ProgramsBitExact) { programsBitExact(GetParam(), AllPicturesFilter); }

INSTANTIATE_TEST_SUITE_P(Good, GoodBmpAsAnyPictureTest, ::testing::ValuesIn(suiteFiles("g")), testName);

class BadBmpTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadBmpTest, IsRefusedWithOneClearMessage) { isRefusedWithOneClearMessage(GetParam(), BmpFilter); }

INSTANTIATE_TEST_SUITE_P(Bad, BadBmpTest, ::testing::ValuesIn(suiteFiles("b")), testName);

class BadBmpAsAnyPictureTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadBmpAsAnyPictureTest, IsRefusedWithOneClearMessage) {
    isRefusedWithOneClearMessage(GetParam(), AllPicturesFilter);
}

INSTANTIATE_TEST_SUITE_P(Bad, BadBmpAsAnyPictureTest, ::testing::ValuesIn(suiteFiles("b")), testName);

class QuestionableBmpTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(QuestionableBmpTest, LoadsOrIsRefusedCleanly) { loadsOrIsRefusedCleanly(GetParam(), BmpFilter); }

INSTANTIATE_TEST_SUITE_P(Questionable, QuestionableBmpTest, ::testing::ValuesIn(suiteFiles("q")), testName);

class QuestionableBmpAsAnyPictureTest : public SuiteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(QuestionableBmpAsAnyPictureTest, LoadsOrIsRefusedCleanly) {
    loadsOrIsRefusedCleanly(GetParam(), AllPicturesFilter);
}

INSTANTIATE_TEST_SUITE_P(Questionable, QuestionableBmpAsAnyPictureTest, ::testing::ValuesIn(suiteFiles("q")),
                         testName);
