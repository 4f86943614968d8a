// "Подготовка логотипа"'s controls for making a logo of part of a picture,
// clicked, typed and dragged as the operator does: trim, the crop frame and
// its offsets, the inverted area, the hints and warnings, and "Сохранить…"
// writing the BMP that programs as it is.
#include "emulator_process.h"
#include "prepare_dialog.h"
#include "prepare_dialog_driver.h"
#include "printer_memory.h"
#include "tool_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QTimer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include "ui_input.h"
#include <sys/stat.h>

namespace {

// White, 1600 x 400, with a dark 200 x 80 block at (300, 100): wide margins,
// and a crop frame that the dialog's 400 x 200 box shows at a quarter.
QImage BlockWithMargins() {
    QImage picture(1600, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 100; y < 180; ++y)
        for (int x = 300; x < 500; ++x) picture.setPixel(x, y, qRgb((x * 7) % 100, y % 100, 50));
    return picture;
}

struct ShownDialog {
    ShownDialog(const QImage& picture, const logo::PrepareOptions& options, const QString& name = QString())
        : dialog(nullptr, picture, options, name) {
        dialog.show();
        EXPECT_TRUE(ui::WaitForWindowExposed(&dialog));
    }
    PrepareDialog dialog;
};

void TypeNumber(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    ui::KeyClicks(box, QString::number(value));
    ui::KeyClick(box, Qt::Key_Tab);
}

}  // namespace

TEST(LogoMakingDialog, TheFirstChoiceTrimsUnlessThePictureIsTheAreasSize) {
    EXPECT_TRUE(logo::FirstPreparation({1600, 400}).trim);
    EXPECT_TRUE(logo::FirstPreparation({100, 40}).trim);
    EXPECT_FALSE(logo::FirstPreparation({logo::AreaWidth, logo::AreaHeight}).trim);

    const QImage picture = BlockWithMargins();
    ShownDialog shown(picture, logo::FirstPreparation(picture.size()));
    QDialog* d = &shown.dialog;
    EXPECT_TRUE(Part<QCheckBox>(d, "trim")->isChecked());
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, logo::FirstPreparation(picture.size())).Picture());

    ClickOption(Part<QCheckBox>(d, "trim"));
    EXPECT_FALSE(shown.dialog.Options().trim);
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, logo::PrepareOptions{}).Picture());
    // Trimmed, the block fills the area's height; untrimmed it is a fifth of it.
    logo::PrepareOptions trimmed;
    trimmed.trim = true;
    EXPECT_GT(logo::PrepareLogo(picture, trimmed).DotCount(), 4 * logo::PrepareLogo(picture, {}).DotCount());

    ClickOption(Part<QRadioButton>(d, "crop"));
    EXPECT_FALSE(Part<QCheckBox>(d, "trim")->isEnabled());
}

TEST(LogoMakingDialog, TheCropOffsetIsTypedOrTheFrameDragged) {
    const QImage picture = BlockWithMargins();
    ShownDialog shown(picture, {});
    QDialog* d = &shown.dialog;
    auto* x = Part<QSpinBox>(d, "cropX");
    auto* y = Part<QSpinBox>(d, "cropY");
    EXPECT_FALSE(x->isEnabled());
    ClickOption(Part<QRadioButton>(d, "crop"));
    ASSERT_TRUE(x->isEnabled());
    EXPECT_EQ(x->maximum(), 1600 - 432);
    EXPECT_EQ(y->maximum(), 400 - 96);

    // Typed: the frame from (250, 90) holds the block's corner at (50, 10).
    TypeNumber(x, 250);
    TypeNumber(y, 90);
    logo::PrepareOptions expected;
    expected.size = logo::Size::crop;
    expected.cropAt = {250, 90};
    EXPECT_EQ(shown.dialog.Options().cropAt, QPoint(250, 90));
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, expected).Picture());

    // Dragged: the picture is shown at a quarter of its size, so 10 x 5 screen
    // pixels move the frame by 40 x 20 of the picture's.
    QWidget* original = Part<QWidget>(d, "original");
    const QPoint from = original->rect().center();
    ui::MousePress(original, Qt::LeftButton, {}, from);
    ui::MouseMove(original, from + QPoint(5, 2));
    ui::MouseMove(original, from + QPoint(10, 5));
    ui::MouseRelease(original, Qt::LeftButton, {}, from + QPoint(10, 5));
    EXPECT_EQ(x->value(), 290);
    EXPECT_EQ(y->value(), 110);
    expected.cropAt = {290, 110};
    EXPECT_EQ(shown.dialog.Options().cropAt, QPoint(290, 110));
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, expected).Picture());

    // Dragged far beyond the picture: the frame stops at its edge.
    ui::MousePress(original, Qt::LeftButton, {}, from);
    ui::MouseMove(original, from + QPoint(390, 190));
    ui::MouseRelease(original, Qt::LeftButton, {}, from + QPoint(390, 190));
    EXPECT_EQ(shown.dialog.Options().cropAt, QPoint(1600 - 432, 400 - 96));
}

TEST(LogoMakingDialog, InvertingTheWholeAreaFollowsInvert) {
    const QImage picture = BlockWithMargins();
    ShownDialog shown(picture, {});
    QDialog* d = &shown.dialog;
    auto* area = Part<QCheckBox>(d, "invertArea");
    EXPECT_FALSE(area->isEnabled());
    ClickOption(Part<QCheckBox>(d, "invert"));
    ASSERT_TRUE(area->isEnabled());
    const QImage pictureOnly = PreviewDots(d);
    ClickOption(area);
    logo::PrepareOptions expected;
    expected.invert = true;
    expected.invertArea = true;
    EXPECT_TRUE(shown.dialog.Options().invertArea);
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, expected).Picture());
    EXPECT_NE(PreviewDots(d), pictureOnly);
    // Not inverting any more inverts nothing, the area included.
    ClickOption(Part<QCheckBox>(d, "invert"));
    EXPECT_FALSE(shown.dialog.Options().invertArea);
    EXPECT_EQ(PreviewDots(d), logo::PrepareLogo(picture, {}).Picture());
}

TEST(LogoMakingDialog, SaysTheFileTheLevelsWayAndTooMuchBlack) {
    const QImage picture = BlockWithMargins();
    ShownDialog shown(picture, {}, QStringLiteral("/somewhere/shop logo.png"));
    QDialog* d = &shown.dialog;
    EXPECT_EQ(Part<QLabel>(d, "fileName")->text(), "Файл: shop logo.png");
    for (const char* level : {"level", "levelSlider", "levelHint"})
        EXPECT_TRUE(Part<QWidget>(d, level)->toolTip().contains("Чем ниже порог, тем меньше точек")) << level;

    auto* warning = Part<QLabel>(d, "blackWarning");
    EXPECT_EQ(warning->text(), "Много чёрного: печать медленнее, чек темнеет");
    EXPECT_FALSE(warning->isVisible());  // a dark block on white: few dots
    ClickOption(Part<QCheckBox>(d, "invert"));
    ClickOption(Part<QCheckBox>(d, "invertArea"));
    EXPECT_GT(shown.dialog.Logo().DotShare(), 0.5);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(DotsLine(d).startsWith("Точек: ")) << qPrintable(DotsLine(d));
}

// "Сохранить…" through the real file dialog: a name given without .bmp.
TEST(LogoMakingDialog, SavesTheLogoShownAsAOneBitBmp) {
    QTemporaryDir folder;
    const QImage picture = BlockWithMargins();
    ShownDialog shown(picture, {.method = logo::Method::dither, .invert = true});
    QDialog* d = &shown.dialog;
    OnModalDialog save("saveLogo", [&](QDialog* chooser) {
        SaveAs(chooser, folder.filePath("shop"));  // typed without .bmp
    });
    ui::MouseClick(Part<QPushButton>(d, "save"), Qt::LeftButton);
    ASSERT_TRUE(save.Acted());
    const QImage saved(folder.filePath("shop.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(432, 96));
    EXPECT_EQ(saved.depth(), 1);
    EXPECT_TRUE(logo::TakeUnprepared(saved).bits == shown.dialog.Logo());
}

// The window, the saved BMP and the printer: prepared once, saved, opened
// again as a BMP, its rows store the very logo prepared.
class SavedLogoTest : public ConnectedToolTest {};

TEST_F(SavedLogoTest, TheSavedBmpProgramsBitExact) {
    const QString saved = folder.filePath("saved.bmp");
    QImage prepared;
    OnModalDialog answer("prepare", [&](QDialog* d) {
        ClickOption(Part<QRadioButton>(d, "dither"));
        ClickOption(Part<QCheckBox>(d, "invert"));
        ClickOption(Part<QCheckBox>(d, "invertArea"));
        prepared = PreviewDots(d);
        OnModalDialog save("saveLogo", [&](QDialog* chooser) { SaveAs(chooser, saved); });
        ui::MouseClick(Part<QPushButton>(d, "save"), Qt::LeftButton);
        EXPECT_TRUE(save.Acted());
        ClickCancel(d);  // the saved file, not this preparation, is what is programmed
    });
    openPicture(writeFile("block.png",
                          [] {
                              QByteArray bytes;
                              QBuffer buffer(&bytes);
                              buffer.open(QIODevice::WriteOnly);
                              BlockWithMargins().save(&buffer, "PNG");
                              return bytes;
                          }()),
                AllPicturesFilter);
    ASSERT_TRUE(answer.Acted());

    ASSERT_TRUE(QFile::exists(saved));
    openPicture(saved);  // as a BMP, taken as it is
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    ASSERT_TRUE(Form1->Button3->Enabled());
    EXPECT_FALSE(Form1->Image1->Hint().contains("не так")) << qPrintable(Form1->Image1->Hint());
    const std::vector<std::string> rows = RowsToSend();
    EXPECT_EQ(rows.size(), 96u);
    EXPECT_EQ(StoredDots(StoredAfterRows(rows)), prepared);
}

// What preview -o refuses, "Сохранить…" refuses too: a FIFO is not written into.
TEST_F(SavedLogoTest, SavingIntoAFifoIsRefused) {
    const QString fifo = folder.filePath("logo.bmp");
    ASSERT_EQ(mkfifo(qPrintable(fifo), 0600), 0);
    PrepareDialog dialog(Form1, BlockWithMargins(), {});
    dialog.show();
    OnModalDialog save("saveLogo", [&](QDialog* chooser) {
        // The file dialog asks whether to replace what exists: yes, and then
        // the save itself must refuse.
        auto* confirm = new QTimer(chooser);
        QObject::connect(confirm, &QTimer::timeout, [confirm] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                confirm->stop();
                box->button(QMessageBox::Yes)->click();
            }
        });
        confirm->start(20);
        SaveAs(chooser, fifo);
    });
    ui::MouseClick(Part<QPushButton>(&dialog, "save"), Qt::LeftButton);
    ASSERT_TRUE(save.Acted());
    ASSERT_EQ(messages.size(), 1u) << qPrintable(QDir(folder.path()).entryList(QDir::System | QDir::Files).join(" "));
    EXPECT_EQ(messages[0].text, "Логотип не сохранён");
    EXPECT_TRUE(messages[0].detail.contains("именованный канал (FIFO)")) << qPrintable(messages[0].detail);
}
