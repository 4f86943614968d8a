// "Найти принтер" leads out of a port where the printer does not answer:
// it gives that port up, saying so, and connects the printer it finds. No
// text is cut at the edge of its label or window, at the longest device
// name, port, rate, file name and Russian count. "Сохранить…" offers a name,
// in a file dialog that dates its files in Russian.
#include "emulator_process.h"
#include "port_choice.h"
#include "prepare_dialog_driver.h"
#include "mapped_ports_fixture.h"
#include "tool_fixture.h"
#include "ui_input.h"
#include "window_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// A name as udev writes it under /dev/serial/by-id/ for a USB adapter with a
// long product text and serial number: the longest kind the settings hold.
const QString LongDeviceName = QStringLiteral(
    "usb-Prolific_Technology_Inc._USB-Serial_Controller_with_a_Long_Product_Name_0123456789ABCDEF0123-if00-port0");

// Every label, button and check box of `window` whose text is cut: wider
// than the widget itself, or the widget running past the window's edge.
QStringList ClippedTexts(QWidget* window) {
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->text().isEmpty()) continue;
            text = label->text();
            room = label->contentsRect().width();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (button->text().isEmpty()) continue;
            text = button->text();
            room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        } else if (auto* option = qobject_cast<QAbstractButton*>(widget)) {
            // A check box or radio button: its indicator and the gap beside it come first.
            if (option->text().isEmpty()) continue;
            text = option->text();
            room = option->width() - (option->sizeHint().width() - option->fontMetrics().horizontalAdvance(text));
        } else {
            continue;
        }
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (needed > room || !inside.contains(at))
            clipped << QStringLiteral("%1 «%2»: %3 px of text in %4 px, at %5,%6 %7×%8 in %9×%10")
                           .arg(widget->objectName(), text)
                           .arg(needed)
                           .arg(room)
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height())
                           .arg(inside.width())
                           .arg(inside.height());
    }
    return clipped;
}

QImage blackPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

}  // namespace

class OperatorOnLinuxTest : public MappedPortsTest {
protected:
    // A link to `printer` under the long by-id name, as COM<port>.
    QString pointLongName(int port, const EmulatorProcess& printer) {
        const QString link = folder.filePath(LongDeviceName);
        EXPECT_EQ(::symlink(printer.slavePath().c_str(), QFile::encodeName(link).constData()), 0);
        ::setenv(("FPLOGO_COM" + std::to_string(port)).c_str(), QFile::encodeName(link).constData(), 1);
        return link;
    }
};

// A printer that does not answer on COM1: the failure's advice is "Найти
// принтер", which is there to press; it gives COM1 up, says so, finds the
// printer on COM2 and connects it at once.
TEST_F(OperatorOnLinuxTest, FindPrinterGivesUpAPortThatDoesNotAnswerAndConnectsThePrinterFound) {
    EmulatorProcess silent({"--fault", "silent"});
    EmulatorProcess right({"--baud", "57600"});
    silent.pointCom(1);
    right.pointCom(2);
    startTool();
    click(Form1->Button5);
    ASSERT_FALSE(Form1->Button5->Enabled());
    click(Form1->Button4);  // "Выполнить": no answer
    ASSERT_EQ(messageTexts(), QStringList({"Таймаут", "Ошибка выполнения команды"}));
    EXPECT_TRUE(messages.back().detail.endsWith("порт и скорость принтера найдёт «Найти принтер»."))
        << qPrintable(messages.back().detail);
    ASSERT_TRUE(Form1->Button7->Enabled()) << "the advice names a button that cannot be pressed";

    messages.clear();
    QString statusDuringSearch;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (statusDuringSearch.isEmpty() && ProgressStep().startsWith("Поиск принтера"))
            statusDuringSearch = Form1->Label5->Caption();
    });
    watch.start(5);
    click(Form1->Button7);
    watch.stop();
    EXPECT_EQ(statusDuringSearch, "COM1 отключён для поиска принтера");
    ASSERT_EQ(messages.size(), 1u) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(messages[0].text,
              "Принтер отвечает на COM2 (" + QString::fromStdString(right.slavePath()) + ") при 57600 бод");
    // Connected there, with nothing more to press.
    EXPECT_FALSE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(),
              "Подключено: COM2 → " + QString::fromStdString(right.slavePath()) + ", 57600 бод");
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM2");
    EXPECT_EQ(Form1->ComboBox3->Text(), "57600");

    messages.clear();
    click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(LoggedData(right, 43).size(), 1u);  // the print option, on the port found
}

// The status line at its longest: the device elided in its middle, COM8 and
// 115200 whole, the whole line its tooltip; no text of the window cut.
TEST_F(OperatorOnLinuxTest, TheStatusLineKeepsThePortAndTheRateWhole) {
    EmulatorProcess printer({"--baud", "115200"});
    const QString device = pointLongName(8, printer);
    startTool();
    chooseItem(Form1->ComboBox2, 7);
    chooseItem(Form1->ComboBox3, 3);
    click(Form1->Button5);
    ASSERT_FALSE(Form1->Button5->Enabled()) << qPrintable(messageTexts().join(" | "));

    const QString whole = "Подключено: COM8 → " + device + ", 115200 бод";
    const QString shown = Form1->Label5->Caption();
    EXPECT_TRUE(shown.startsWith("Подключено: COM8 → ")) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(", 115200 бод")) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << qPrintable(shown);
    EXPECT_EQ(Form1->Label5->toolTip(), whole);
    EXPECT_EQ(ClippedTexts(Form1), QStringList());
    ScreenShot("status-line-longest");
}

// The search's progress line with the longest device and a six-digit rate.
TEST_F(OperatorOnLinuxTest, TheSearchLineKeepsItsRateWhole) {
    EmulatorProcess silent({"--fault", "silent"});
    pointLongName(1, silent);
    startTool();
    QStringList steps;
    QStringList clipped;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString step = ProgressStep();
        if (!step.startsWith("Поиск принтера: ") || steps.contains(step)) return;
        steps << step;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "progress" && top->isVisible()) clipped << ClippedTexts(top);
        if (step.endsWith(", 57600 бод")) ClickProgressCancel();
    });
    watch.start(5);
    click(Form1->Button7);
    watch.stop();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const QString& step) {
        return step.endsWith(", 115200 бод");
    })) << qPrintable(steps.join(" | "));
    for (const QString& step : steps) EXPECT_TRUE(step.startsWith("Поиск принтера: COM1 (")) << qPrintable(step);
    EXPECT_EQ(clipped, QStringList());
}

// The preparation dialog at its longest: a file name of 120 characters, the
// red warning shown; the text dialog at each of its sizes, counted in Russian.
TEST_F(OperatorOnLinuxTest, NoTextOfTheDialogsIsCut) {
    EmulatorProcess printer;
    startTool();
    connectTo(printer);
    // Near the 255 bytes a file name may hold: 110 two-byte letters and the rest.
    const QString name = QString(110, QChar(u'Ж')) + QStringLiteral("-логотип.png");
    QImage picture(500, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QStringList clipped;
    OnModalDialog answer("prepare", [&](QDialog* d) {
        clipped << ClippedTexts(d);
        ClickOption(Part<QRadioButton>(d, "crop"));
        ClickOption(Part<QCheckBox>(d, "invert"));
        ClickOption(Part<QCheckBox>(d, "invertArea"));  // the red warning shown too
        clipped << ClippedTexts(d);
        ClickCancel(d);
    });
    picture.save(folder.filePath(name), "PNG");
    openPicture(folder.filePath(name), AllPicturesFilter);
    ASSERT_TRUE(answer.Acted());

    OnModalDialog text("textLogo", [&](QDialog* d) {
        for (const int size : {6, 21, 32, 96}) {
            Part<QSpinBox>(d, "size")->setValue(size);
            clipped << ClippedTexts(d);
        }
        ClickCancel(d);
    });
    click(Form1->Button8);
    ASSERT_TRUE(text.Acted());
    EXPECT_EQ(clipped, QStringList());
}

// "Сохранить…" offers the picture's name with "-логотип.bmp", beside it; the
// file dialog dates its files in Russian.
TEST_F(OperatorOnLinuxTest, SaveOffersTheLogoNameAndDatesInRussian) {
    EmulatorProcess printer;
    startTool();
    connectTo(printer);
    const QString picture = folder.filePath("Магазин.png");
    ASSERT_TRUE(blackPicture(100, 50).save(picture, "PNG"));
    // A logo saved before, beside it: what the dialog lists (it shows BMP files).
    const QString earlier = folder.filePath("Прежний-логотип.bmp");
    ASSERT_TRUE(blackPicture(432, 96).save(earlier, "BMP"));
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 30));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    QString offered;
    QString folderShown;
    QString dateShown;
    OnModalDialog prepare("prepare", [&](QDialog* d) {
        OnModalDialog save("saveLogo", [&](QDialog* chooser) {
            offered = chooser->findChild<QLineEdit*>("fileNameEdit")->text();
            folderShown = static_cast<QFileDialog*>(chooser)->directory().absolutePath();
            // The date column of the dialog's own list, once the folder is read.
            auto* model = chooser->findChild<QFileSystemModel*>();
            EXPECT_NE(model, nullptr);
            if (model) {
                ui::WaitFor([&] {
                    dateShown = model->index(earlier).siblingAtColumn(3).data().toString();
                    return !dateShown.isEmpty();
                });
            }
            chooser->reject();
        });
        ui::MouseClick(Part<QPushButton>(d, "save"), Qt::LeftButton);
        EXPECT_TRUE(save.Acted());
        ClickCancel(d);
    });
    openPicture(picture, AllPicturesFilter);
    ASSERT_TRUE(prepare.Acted());
    EXPECT_EQ(offered, "Магазин-логотип.bmp");
    EXPECT_EQ(folderShown, QDir(folder.path()).absolutePath());
    EXPECT_EQ(dateShown, "14.12.2026 09:30");
}

// A text logo, made before connecting, saved under the name offered.
TEST_F(OperatorOnLinuxTest, ATextLogoIsSavedUnderTheNameOffered) {
    startTool();
    OnModalDialog text("textLogo", [&](QDialog* d) {
        Part<QLineEdit>(d, "line1")->setText(QStringLiteral("Касса 1"));
        ClickOk(d);
    });
    click(Form1->Button8);
    ASSERT_TRUE(text.Acted());

    // Saved through "Подготовить…" → "Сохранить…", under the name offered.
    QString offered;
    OnModalDialog prepare("prepare", [&](QDialog* d) {
        OnModalDialog save("saveLogo", [&](QDialog* chooser) {
            offered = chooser->findChild<QLineEdit*>("fileNameEdit")->text();
            SaveAs(chooser, folder.filePath(offered));
        });
        ui::MouseClick(Part<QPushButton>(d, "save"), Qt::LeftButton);
        EXPECT_TRUE(save.Acted());
        ClickCancel(d);
    });
    click(Form1->Button6);
    ASSERT_TRUE(prepare.Acted());
    EXPECT_EQ(offered, "логотип.bmp");
    EXPECT_TRUE(QFile::exists(folder.filePath("логотип.bmp")));
}
