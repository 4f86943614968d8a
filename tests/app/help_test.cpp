// F1 opens the guide in the tool's own window, at what is in front of the
// operator: the guide's beginning over the main window, the preparation
// section over "Подготовка логотипа", a message's row over a message box;
// the guide takes input even over a dialog that waits for an answer.
#include "help_window.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>
#include <QTextBrowser>
#include <QTimer>

namespace {

QWidget* ShownGuide() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("guide") && widget->isVisible()) return widget;
    return nullptr;
}

QTextBrowser* GuideText() {
    QWidget* guide = ShownGuide();
    return guide ? guide->findChild<QTextBrowser*>(QStringLiteral("guideText")) : nullptr;
}

// The first line the guide's window shows at its top.
QString TopLine() {
    QTextBrowser* text = GuideText();
    if (!text) return QStringLiteral("(no guide shown)");
    return text->cursorForPosition(QPoint(8, 8)).block().text();
}

void CloseGuide() {
    if (QWidget* guide = ShownGuide()) guide->close();
    QApplication::processEvents();
}

class HelpTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        startTool();
    }
    void TearDown() override {
        CloseGuide();
        ToolTest::TearDown();
    }
};

}  // namespace

TEST_F(HelpTest, F1OverTheWindowOpensTheGuideAtItsBeginning) {
    ASSERT_EQ(ShownGuide(), nullptr);
    ui::KeyClick(Form1->Button2, Qt::Key_F1);
    ASSERT_NE(ShownGuide(), nullptr);
    EXPECT_EQ(ShownGuide()->windowTitle(), "Руководство");
    EXPECT_EQ(TopLine(), "Руководство fplogo");
    // Its pictures are in the program too.
    const QVariant picture =
        GuideText()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/window.png")));
    EXPECT_FALSE(QImage::fromData(picture.toByteArray()).isNull());
    // F1 again keeps one window.
    ui::KeyClick(Form1, Qt::Key_F1);
    int guides = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        guides += widget->objectName() == QLatin1String("guide") && widget->isVisible();
    EXPECT_EQ(guides, 1);
}

TEST_F(HelpTest, F1InThePreparationOpensItsSection) {
    QImage picture(200, 80, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const QString path = folder.filePath(QStringLiteral("серый.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    EmulatorProcess printer;
    connectTo(printer);
    QString top;
    bool guideTakesInput = false;
    OnModalDialog answer(QStringLiteral("prepare"), [&](QDialog* dialog) {
        ui::KeyClick(dialog, Qt::Key_F1);
        top = TopLine();
        guideTakesInput = QApplication::activeModalWidget() == ShownGuide();
        CloseGuide();
        ClickCancel(dialog);
    });
    openPicture(path, AllPicturesFilter);
    ASSERT_TRUE(answer.Acted());
    EXPECT_EQ(top, "Подготовка логотипа");
    EXPECT_TRUE(guideTakesInput);
}

TEST_F(HelpTest, F1OverAMessageOpensItsRow) {
    SetMessageHook({});  // the real message boxes
    QStringList boxTexts;
    QString selected;
    bool guideTakesInput = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        boxTexts << box->text();
        if (boxTexts.size() == 1) {  // the printer's own message
            ui::KeyClick(box, Qt::Key_F1);
            if (QTextBrowser* text = GuideText()) selected = text->textCursor().selectedText();
            guideTakesInput = QApplication::activeModalWidget() == ShownGuide();
            CloseGuide();
        }
        box->accept();
    });
    poll.start(20);
    EmulatorProcess printer({"--fault", "status=S2:01"});  // paper out
    connectTo(printer);
    click(Form1->Button4);  // "Выполнить": "Разрешить логотип"
    poll.stop();
    ASSERT_FALSE(boxTexts.isEmpty());
    EXPECT_EQ(boxTexts.first(), "Нет бумаги");
    EXPECT_EQ(selected, "Нет бумаги");
    EXPECT_TRUE(guideTakesInput);
}

// A message with its own port and rate still finds the guide's example of it.
TEST(Help, MessageWithItsOwnNumbersFindsItsRow) {
    ShowGuide(QStringLiteral("messages"), QStringLiteral("Принтер отвечает на COM7 (/dev/ttyS6) при 115200 бод"));
    ASSERT_NE(GuideText(), nullptr);
    EXPECT_EQ(GuideText()->textCursor().selectedText(), "Принтер отвечает на");
    CloseGuide();
}

// The printer found on a device that no COM port stands for, and a device
// typed into the port box, each find a row of their own, whatever the device
// is called on the system.
TEST(Help, EachOfferFindsItsOwnRow) {
    struct Case {
        const char* message;
        const char* row;  // the guide's row, as its first cell reads
    };
    const Case cases[] = {
        {"Принтер найден, но порт COM ему не сопоставлен: COM12 при 19200 бод",
         "Принтер найден, но порт COM ему не сопоставлен: /dev/ttyUSB0 при 19200 бод"},
        {"Принтер найден, но порт COM ему не сопоставлен: /dev/ttyUSB3 при 115200 бод",
         "Принтер найден, но порт COM ему не сопоставлен: /dev/ttyUSB0 при 19200 бод"},
        {"Устройству COM12 не сопоставлен ни один порт COM", "Устройству /dev/ttyUSB0 не сопоставлен ни один порт COM"},
        {"Принтер отвечает на COM3 (\\\\.\\COM3) при 9600 бод", "Принтер отвечает на COM3 (/dev/ttyUSB0) при 9600 бод"},
    };
    for (const Case& c : cases) {
        ShowGuide(QStringLiteral("messages"), QString::fromUtf8(c.message));
        ASSERT_NE(GuideText(), nullptr);
        EXPECT_EQ(GuideText()->textCursor().block().text(), QString::fromUtf8(c.row)) << c.message;
        CloseGuide();
    }
}

// The row F1 finds shows whole: its message and the whole of its
// explanation inside the window, wherever in the tables the row is.
TEST(Help, TheFoundRowShowsWhole) {
    for (const char* message :
         {"Ошибки в файле настроек", "Нет бумаги", "Программирование прервано: подтверждено 3 из 96 строк.",
          "Принтер не найден: не ответил ни один порт ни на одной скорости"}) {
        ShowGuide(QStringLiteral("messages"), QString::fromUtf8(message));
        QTextBrowser* text = GuideText();
        ASSERT_NE(text, nullptr);
        const QTextCursor found = text->textCursor();
        QTextTable* table = found.currentTable();
        ASSERT_NE(table, nullptr) << message;
        const QTextTableCell cell = table->cellAt(found);
        const QTextTableCell explanation = table->cellAt(cell.row(), table->columns() - 1);
        QTextCursor end = explanation.lastCursorPosition();
        const QRect shown = text->viewport()->rect();
        EXPECT_GE(text->cursorRect(cell.firstCursorPosition()).top(), 0) << message;
        EXPECT_LE(text->cursorRect(end).bottom(), shown.bottom()) << message;
        CloseGuide();
    }
}

// Every picture shows whole in the window as it opens, the preparation
// dialog's (wider than the window) scaled down to the text's width, the
// others at their own size.
TEST(Help, EachPictureFitsTheWindow) {
    ShowGuide(QStringLiteral("top"), {});
    QTextBrowser* text = GuideText();
    ASSERT_NE(text, nullptr);
    int pictures = 0;
    bool scaled = false;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            if (!part.fragment().charFormat().isImageFormat()) continue;
            const QTextImageFormat image = part.fragment().charFormat().toImageFormat();
            const QSize natural = QImage(QStringLiteral(":/guide/") + image.name()).size();
            ASSERT_FALSE(natural.isEmpty()) << qPrintable(image.name());
            ++pictures;
            const qreal width = image.width() > 0 ? image.width() : natural.width();
            EXPECT_LE(width, text->viewport()->width()) << qPrintable(image.name());
            if (natural.width() < text->viewport()->width() - 40)
                EXPECT_EQ(qRound(width), natural.width()) << qPrintable(image.name());
            scaled = scaled || width < natural.width();
        }
    EXPECT_GT(pictures, 10);
    EXPECT_TRUE(scaled) << "prepare.png is wider than the window and should be scaled";
    CloseGuide();
}
