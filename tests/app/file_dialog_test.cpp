// The real file-open dialog: Qt's own, starting in the current folder, its
// first filter showing BMP files whatever the letter case of their
// extension, its second every picture Qt reads.
#include "emulator_process.h"
#include "picture_bytes.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QSortFilterProxyModel>
#include "ui_input.h"
#include <QTimer>
#include <settings.h>
#include <unistd.h>

namespace {

// The file names the dialog lists in its current folder.
QStringList listedFiles(QFileDialog* dialog) {
    QStringList names;
    auto* list = dialog->findChild<QListView*>("listView");
    if (!list) return names;
    QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
    return names;
}

}  // namespace

class FileDialogTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        TOpenDialog::SetChoiceHook({});  // the real dialog
        startTool();
        connectTo(printer);
    }
    EmulatorProcess printer;
};

TEST_F(FileDialogTest, ShowsBmpFilesInAnyCaseAndOpensTheChosenOne) {
    QImage picture(8, 1, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    for (const char* name : {"logo.bmp", "SHOUT.BMP", "Mixed.Bmp"})
        ASSERT_TRUE(picture.save(folder.filePath(name), "BMP"));
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);

    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(qPrintable(folder.path())), 0);

    QString filterShown, folderShown;
    QStringList shown;
    bool native = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        const QStringList names = listedFiles(dialog);
        if (names.size() < 3) return;  // the folder is still being read
        poll.stop();
        shown = names;
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        filterShown = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        folderShown = dialog->directory().path();
        // Type the name and press Enter, as the operator would.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("logo.bmp");
        ui::KeyClick(name, Qt::Key_Return);
    });
    poll.start(20);
    QTimer::singleShot(10000, [] {
        if (auto* modal = QApplication::activeModalWidget()) modal->close();
    });
    click(Form1->Button2);
    ASSERT_EQ(::chdir(qPrintable(before)), 0);

    EXPECT_FALSE(native);
    EXPECT_EQ(filterShown, "BMP файл");
    EXPECT_EQ(QDir(folderShown).canonicalPath(), QDir(folder.path()).canonicalPath());
    shown.sort();
    EXPECT_EQ(shown, QStringList({"Mixed.Bmp", "SHOUT.BMP", "logo.bmp"}));
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(Form1->OpenDialog1->FileName(), folder.filePath("logo.bmp"));
    EXPECT_TRUE(Form1->Button3->Enabled());
    ASSERT_NE(Form1->Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic()->Width(), 8);
}

TEST_F(FileDialogTest, CancellingChangesNothing) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(20);
    click(Form1->Button2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Form1->Button3->Enabled());
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
}

// Qt's own texts in the dialog are Russian like the rest of the window.
TEST_F(FileDialogTest, SpeaksRussian) {
    QStringList buttons;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        dialog->reject();
    });
    poll.start(20);
    click(Form1->Button2);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Открыть", "Отмена"}));
}

// "Все изображения" lists pictures of every format in any letter case; a
// PNG chosen through it goes to be prepared, and the next run of the dialog
// starts on the filter chosen last.
TEST_F(FileDialogTest, AllPicturesListsEveryFormatAndIsRememberedForTheNextOpen) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    for (const auto& [name, format] : {std::pair{"logo.bmp", "bmp"}, std::pair{"photo.PNG", "png"},
                                       std::pair{"picture.jpg", "jpeg"}, std::pair{"Scan.Jpeg", "jpeg"}})
        writeFile(name, PictureBytes(picture, format));
    writeFile("notes.txt", "a note");

    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(qPrintable(folder.path())), 0);

    QStringList filters, shownFirst, shownAll;
    QString startedOn;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (shownFirst.isEmpty()) {
            shownFirst = listedFiles(dialog);
            if (shownFirst.isEmpty()) return;  // the folder is still being read
            for (int i = 0; i < types->count(); ++i) filters << types->itemText(i);
            startedOn = types->currentText();
            ChooseItem(types, 1);
            return;
        }
        const QStringList names = listedFiles(dialog);
        if (names.size() < 4) return;
        poll.stop();
        shownAll = names;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("photo.PNG");
        ui::KeyClick(name, Qt::Key_Return);
    });
    poll.start(20);
    OnModalDialog preparation("prepare", ClickCancel);
    click(Form1->Button2);

    EXPECT_EQ(filters, QStringList({"BMP файл", "Все изображения"}));
    EXPECT_EQ(startedOn, "BMP файл");
    EXPECT_EQ(shownFirst, QStringList({"logo.bmp"}));
    shownAll.sort();
    EXPECT_EQ(shownAll, QStringList({"Scan.Jpeg", "logo.bmp", "photo.PNG", "picture.jpg"}));
    EXPECT_TRUE(preparation.Acted());
    EXPECT_EQ(Form1->OpenDialog1->FilterIndex(), 2);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));

    QString startedOnNext;
    QTimer next;
    QObject::connect(&next, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        next.stop();
        startedOnNext = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        dialog->reject();
    });
    next.start(20);
    click(Form1->Button2);
    ASSERT_EQ(::chdir(qPrintable(before)), 0);
    EXPECT_EQ(startedOnNext, "Все изображения");
}

// The filter last used is kept in the per-user settings and chosen again at
// the next start; "BMP файл" stays the first filter.
TEST_F(ConnectedToolTest, TheFilterLastUsedIsKeptAcrossRuns) {
    EXPECT_EQ(Form1->OpenDialog1->FilterIndex(), BmpFilter);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    const QString bmp = writeBmp(picture, "logo.bmp");
    const std::string file = settings::UserFilePath();

    const struct {
        Filter chosen;
        const char* kept;
    } runs[] = {{AllPicturesFilter, "filter=all"}, {BmpFilter, "filter=bmp"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.kept);
        openPicture(bmp, run.chosen);
        QFile settingsFile(QString::fromStdString(file));
        ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(settingsFile.readAll().contains(run.kept));

        // The next start of the window.
        Application->FreeForms();
        Form1 = nullptr;
        startTool();
        EXPECT_EQ(Form1->OpenDialog1->FilterIndex(), run.chosen);
        EXPECT_TRUE(Form1->OpenDialog1->Filter().startsWith("BMP файл|"));
        connectTo(printer);
    }
}

// A PNG named while "BMP файл" is chosen: its refusal says where such a
// picture opens.
TEST_F(ConnectedToolTest, APictureOfAnotherFormatUnderBmpSaysWhichFilterOpensIt) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    const QString png = writeFile("photo.png", PictureBytes(picture, "png"));
    openPicture(png, BmpFilter);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Неизвестное расширение")) << qPrintable(messages[0].text);
    EXPECT_EQ(messages[0].detail, "Чтобы открыть такой рисунок, выберите «Все изображения»");
    EXPECT_FALSE(Form1->Button3->Enabled());

    // A file that no filter opens gets no such advice.
    messages.clear();
    openPicture(writeFile("notes.txt", "a note"), BmpFilter);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].detail, "");
}
