// The window remembers and does not insist: the port, the rate and the
// picture folder of the last session are there at the next start (what is no
// longer offered silently giving way to COM1 and 19200); a text logo is made
// before connecting; the preparation dialog names each of its cuts apart and
// keeps its buttons in place; counts agree with their number.
#include "emulator_process.h"
#include "prepare_dialog.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <settings.h>

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

QImage blackPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

std::string settingsFile() { return settings::UserFilePath(); }

}  // namespace

class OperatorTest : public ToolTest {
protected:
    // Where the settings file outlives the test's process (a Wine prefix's
    // %APPDATA%), the next test still starts as new.
    void TearDown() override {
        int error = 0;
        for (const std::string_view key : {settings::PortKey, settings::BaudKey, settings::FolderKey})
            settings::WriteKey(settingsFile(), key, "", error);
        ToolTest::TearDown();
    }
    // The window closed and started again, as the operator's next session.
    void restartTool() {
        Application->FreeForms();
        Form1 = nullptr;
        startTool();
    }
};

// The count in the text dialog's size box agrees with its number.
TEST_F(OperatorTest, TheTextSizeIsCountedInRussian) {
    startTool();
    QStringList shown;
    OnModalDialog text("textLogo", [&](QDialog* d) {
        auto* size = Part<QSpinBox>(d, "size");
        for (const int value : {32, 21, 40, 11, 6}) {
            size->setValue(value);
            shown << size->text();
        }
        ClickCancel(d);
    });
    click(Form1->Button8);
    ASSERT_TRUE(text.Acted());
    EXPECT_EQ(shown, QStringList({"32 точки", "21 точка", "40 точек", "11 точек", "6 точек"}));
}

// The port and the rate of the last connection, and the folder of the last
// picture, are chosen at the next start; written to the settings once
// connected, and read back with no warning about them.
TEST_F(OperatorTest, TheNextStartChoosesTheLastPortRateAndFolder) {
    // Connecting opens the port and sends nothing: the rate chosen is kept
    // whatever the printer's.
    EmulatorProcess printer;
    printer.pointCom(3);
    startTool();
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM1");
    EXPECT_EQ(Form1->ComboBox3->Text(), "19200");
    chooseItem(Form1->ComboBox2, 2);
    chooseItem(Form1->ComboBox3, 0);
    click(Form1->Button5);
    ASSERT_FALSE(Form1->Button5->Enabled()) << qPrintable(messageTexts().join(" | "));
    QTemporaryDir pictures(folder.filePath("Логотипы магазина-XXXXXX"));
    ASSERT_TRUE(pictures.isValid());
    const QString path = pictures.filePath("logo.bmp");
    ASSERT_TRUE(blackPicture(64, 10).save(path, "BMP"));
    openPicture(path, AllPicturesFilter);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));

    EXPECT_EQ(settings::DescribeAtMost(settings::FindProblems(settingsFile())), std::vector<std::string>());
    restartTool();
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM3");
    EXPECT_EQ(Form1->ComboBox3->Text(), "9600");
    dialogAnswer.reset();
    click(Form1->Button5);
    click(Form1->Button2);
    EXPECT_EQ(dialogInitialDir, pictures.path());
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
}

// What is kept but no longer offered starts the window as new, and silently.
struct KeptCase {
    const char* name;
    const char* lines;
    const char* port;
    const char* rate;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptSetupTest : public OperatorTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptSetupTest, StartsWithWhatIsStillOffered) {
    const KeptCase& c = GetParam();
    int error = 0;
    for (const QString& line : QString::fromUtf8(c.lines).split('\n', Qt::SkipEmptyParts))
        ASSERT_TRUE(settings::WriteKey(settingsFile(), line.section('=', 0, 0).toStdString(),
                                       line.section('=', 1).toStdString(), error));
    startTool();
    EXPECT_EQ(Form1->ComboBox2->Text(), c.port);
    EXPECT_EQ(Form1->ComboBox3->Text(), c.rate);
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(settings::DescribeAtMost(settings::FindProblems(settingsFile())), std::vector<std::string>());
    // Connected on the port shown, the file dialog starts where it always did.
    dialogAnswer.reset();
    EmulatorProcess printer;
    printer.pointCom(Form1->ComboBox2->ItemIndex() + 1);
    click(Form1->Button5);
    ASSERT_FALSE(Form1->Button5->Enabled()) << qPrintable(messageTexts().join(" | "));
    click(Form1->Button2);
    EXPECT_EQ(dialogInitialDir, QDir::currentPath());
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptSetupTest,
                         ::testing::Values(KeptCase{"Nothing", "", "COM1", "19200"},
                                           KeptCase{"Both", "port=COM6\nbaud=115200\n", "COM6", "115200"},
                                           KeptCase{"PortBeyondTheEight", "port=COM9\nbaud=57600\n", "COM1", "57600"},
                                           KeptCase{"RateNotOffered", "port=COM2\nbaud=38400\n", "COM2", "19200"},
                                           KeptCase{"Garbage", "port=ttyUSB0\nbaud=fast\nfolder=/no/such/folder\n",
                                                    "COM1", "19200"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text logo made and previewed before any printer is connected;
// "Программировать" waits for the connection, then sends it.
TEST_F(OperatorTest, ATextLogoIsMadeBeforeConnecting) {
    startTool();
    ASSERT_TRUE(Form1->Button8->Enabled());
    OnModalDialog text("textLogo", [&](QDialog* d) {
        Part<QLineEdit>(d, "line1")->setText(QStringLiteral("Касса 1"));
        ClickOk(d);
    });
    click(Form1->Button8);
    ASSERT_TRUE(text.Acted());
    EXPECT_FALSE(Form1->Button3->Enabled());  // no printer yet
    ASSERT_TRUE(Form1->Button6->Enabled());

    EmulatorProcess printer;
    connectTo(printer);
    ASSERT_TRUE(Form1->Button3->Enabled());
    click(Form1->Button3);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(LoggedRows(printer), RowsToSend());
}

// The three cuts of the preparation dialog are three words; the red warning
// appearing moves no button.
TEST_F(OperatorTest, ThePreparationDialogNamesEachCutAndKeepsItsButtonsInPlace) {
    PrepareDialog dialog(nullptr, blackPicture(600, 200).convertToFormat(QImage::Format_RGB32), {});
    dialog.show();
    ASSERT_TRUE(ui::WaitForWindowExposed(&dialog));
    QDialog* d = &dialog;
    const QString crop = Part<QRadioButton>(d, "crop")->text();
    const QString trim = Part<QCheckBox>(d, "trim")->text();
    auto* form = d->findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    auto* offsetLabel = qobject_cast<QLabel*>(form->labelForField(Part<QSpinBox>(d, "cropX")->parentWidget()));
    ASSERT_NE(offsetLabel, nullptr);
    const QString offset = offsetLabel->text();
    QStringList firstWords = {crop.section(' ', 0, 0), trim.section(' ', 0, 0), offset.section(' ', 0, 0)};
    EXPECT_EQ(firstWords.removeDuplicates(), 0) << qPrintable(QStringList({crop, trim, offset}).join(" | "));

    auto* save = Part<QPushButton>(d, "save");
    auto* warning = Part<QLabel>(d, "blackWarning");
    ClickOption(Part<QCheckBox>(d, "invert"));  // black becomes white: no warning
    ASSERT_FALSE(warning->isVisible());
    const QPoint before = save->mapTo(d, QPoint(0, 0));
    ClickOption(Part<QCheckBox>(d, "invert"));
    ASSERT_TRUE(warning->isVisible());
    EXPECT_EQ(save->mapTo(d, QPoint(0, 0)), before);
}
