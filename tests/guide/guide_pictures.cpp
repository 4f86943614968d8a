// The guide's pictures, made from the real window and its dialogs in the
// state each picture shows, on the offscreen platform against the printer
// emulator, at the window's fixed size and one fixed font. The before and
// after pictures of preparation are the logo module's own output for one
// source picture. Each picture is a test: when a widget is renamed or a
// state cannot be reached any more, its test fails and names it.
//
// FPLOGO_PICTURES_DIR names the folder they are written to
// (scripts/make-pictures.sh gives the guide's own); without it they go to
// the build folder, so that every test run proves they can still be made.
// What differs between the systems is in guide_pictures_system.h.
#include "emulator_process.h"
#include "guide_document.h"
#include "guide_pictures_system.h"
#include "port_choice.h"
#include "prepare_dialog.h"
#include "prepare_dialog_driver.h"
#include "printer_logo.h"
#include "tool_fixture.h"
#include "ui_input.h"
#include "vcl_dialogs.h"
#include "vcl_forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "device_tree.h"  // the Linux quick start's
#endif

namespace {

// Made once, at start, and named with its drive: on Windows a path from the
// root ("/home/…") is on the current drive, which opening a picture may
// change.
QString PicturesFolder() {
    static const QString folder = [] {
        const QByteArray given = qgetenv("FPLOGO_PICTURES_DIR");
        const QString named = given.isEmpty() ? QStringLiteral(FPLOGO_DEFAULT_PICTURES_DIR) : QFile::decodeName(given);
        QDir().mkpath(named);
        const QString whole = QFileInfo(named).canonicalFilePath();
        return whole.isEmpty() ? named : whole;
    }();
    return folder;
}

void SavePicture(const QImage& picture, const char* name) {
    ASSERT_FALSE(picture.isNull()) << name;
    const QString path = QDir(PicturesFolder()).filePath(QString::fromLatin1(name));
    ASSERT_TRUE(QDir().mkpath(PicturesFolder())) << qPrintable(PicturesFolder());
    ASSERT_TRUE(picture.save(path, "PNG")) << qPrintable(path);
}

// A logo as the printer stores it, with a grey line around the 432 x 96
// area so that its edges show on a white page; the dots are untouched.
void SaveLogo(const QImage& logo, const char* name) {
    QImage framed(logo.width() + 2, logo.height() + 2, QImage::Format_RGB32);
    framed.fill(QColor(160, 160, 160));
    QPainter(&framed).drawImage(1, 1, logo);
    SavePicture(framed, name);
}

void SaveWidget(QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr) << name;
    SavePicture(widget->grab().toImage(), name);
}

// The one source picture of the preparation pictures: a shop's sign as a
// photo would give it — a soft grey background, a dark cup, the shop's name
// and a wide white margin — so that every option visibly changes the logo.
QImage SourcePicture() {
    QImage picture(640, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(60, 40, 580, 260);
    sky.setColorAt(0, QColor(235, 235, 235));
    sky.setColorAt(1, QColor(150, 150, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(60, 50, 520, 200), 30, 30);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QRectF(95, 95, 110, 110));
    painter.setBrush(QColor(225, 225, 225));
    painter.drawEllipse(QRectF(120, 120, 60, 60));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(62);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(QRectF(220, 70, 350, 90), Qt::AlignCenter, QStringLiteral("Кофейня"));
    font.setPixelSize(34);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(220, 160, 350, 60), Qt::AlignCenter, QStringLiteral("«Утро»"));
    return picture;
}

// The logo a preparation gives, as the printer stores it.
QImage Prepared(const QImage& source, const std::function<void(logo::PrepareOptions&)>& change) {
    logo::PrepareOptions options = logo::FirstPreparation(source.size());
    change(options);
    return logo::PrepareLogo(source, options).Picture();
}

// What the window says when the search finds the printer at PLACE, and its
// status line once connected there.
QString FoundText(const PrinterPlace& place) {
    return QStringLiteral("Принтер отвечает на COM%1 (%2) при 19200 бод").arg(place.port).arg(place.device);
}
QString ConnectedText(const PrinterPlace& place) {
    return QStringLiteral("Подключено: COM%1 → %2, 19200 бод").arg(place.port).arg(place.device);
}

// Grabs the first message box whose text is TEXT while a click waits on
// it, then closes every message box, so that a click that shows one
// returns.
class OnMessageBox {
public:
    OnMessageBox(QString text, QImage& grabbed) : text_(std::move(text)), grabbed_(grabbed) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (box->text() == text_ && grabbed_.isNull()) grabbed_ = box->grab().toImage();
            box->accept();
        });
        poll_.start(20);
    }

private:
    QString text_;
    QImage& grabbed_;
    QTimer poll_;
};

class GuidePictures : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        startTool();
    }

    // Message boxes shown for real, as the operator sees them.
    void ShowRealMessages() { SetMessageHook({}); }

    // The printer connected as a user of this system connects it: its port
    // chosen, «Подключить».
    PrinterPlace connectAsTheUser(EmulatorProcess& printer) {
        const PrinterPlace place = PrinterAsTheUserHasIt(printer);
        const int item = Form1->ComboBox2->Items().indexOf(QStringLiteral("COM%1").arg(place.port));
        EXPECT_GE(item, 0) << place.port;
        if (item >= 0) chooseItem(Form1->ComboBox2, item);
        click(Form1->Button5);
        EXPECT_FALSE(Form1->Button5->Enabled()) << "not connected: " << qPrintable(messageTexts().join(" | "));
        return place;
    }

    QString SourceFile() {
        const QString path = folder.filePath(QStringLiteral("кофейня.png"));
        EXPECT_TRUE(SourcePicture().save(path, "PNG"));
        return path;
    }
};

}  // namespace

TEST_F(GuidePictures, Window) { SaveWidget(Form1, "window.png"); }

TEST_F(GuidePictures, WindowConnectedWithALogo) {
    EmulatorProcess printer;
    const PrinterPlace place = connectAsTheUser(printer);
    openPicture(QStringLiteral(FPLOGO_SAMPLE_LOGO));
    ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));
    ASSERT_EQ(Form1->Label5->Caption(), ConnectedText(place));
    SaveWidget(Form1, "window-connected.png");
}

TEST_F(GuidePictures, PrinterFound) {
    EmulatorProcess printer;
    const PrinterPlace place = PrinterAsTheUserHasIt(printer);
    ShowRealMessages();
    QImage found;
    {
        OnMessageBox answer(FoundText(place), found);
        click(Form1->Button7);
    }
    SavePicture(found, "find-printer.png");
    // As the guide says: found is connected, «Подключить» has nothing left to do.
    EXPECT_EQ(Form1->Label5->Caption(), ConnectedText(place));
    EXPECT_FALSE(Form1->Button5->Enabled());
    EXPECT_TRUE(Form1->Button2->Enabled());
}

TEST_F(GuidePictures, PreparationDialog) {
    EmulatorProcess printer;
    connectAsTheUser(printer);
    bool shown = false;
    OnModalDialog grab(QStringLiteral("prepare"), [&](QDialog* dialog) {
        shown = true;
        SaveWidget(dialog, "prepare.png");
        ClickCancel(dialog);
    });
    openPicture(SourceFile(), AllPicturesFilter);
    EXPECT_TRUE(shown) << qPrintable(messageTexts().join(" | "));
}

TEST_F(GuidePictures, CropFrameDragged) {
    EmulatorProcess printer;
    connectAsTheUser(printer);
    bool shown = false;
    OnModalDialog grab(QStringLiteral("prepare"), [&](QDialog* dialog) {
        shown = true;
        ClickOption(Part<QRadioButton>(dialog, "crop"));
        auto* x = Part<QSpinBox>(dialog, "cropX");
        auto* y = Part<QSpinBox>(dialog, "cropY");
        ASSERT_TRUE(x && y && x->isEnabled());
        x->setValue(180);
        y->setValue(75);
        SaveWidget(dialog, "prepare-crop.png");
        ClickCancel(dialog);
    });
    openPicture(SourceFile(), AllPicturesFilter);
    EXPECT_TRUE(shown);
}

// Before and after, all of one source, by the logo module itself.
TEST(GuidePreparation, BeforeAndAfter) {
    const QImage source = SourcePicture();
    SavePicture(source, "source.png");
    using Options = logo::PrepareOptions;
    SaveLogo(Prepared(source, [](Options&) {}), "fit.png");
    SaveLogo(Prepared(source, [](Options& o) { o.size = logo::Size::crop; }), "crop.png");
    SaveLogo(Prepared(source,
                      [](Options& o) {
                          o.size = logo::Size::crop;
                          o.cropAt = {180, 75};
                      }),
             "crop-frame.png");
    SaveLogo(Prepared(source, [](Options& o) { o.trim = false; }), "trim-off.png");
    SaveLogo(Prepared(source, [](Options& o) { o.level = 80; }), "threshold-80.png");
    SaveLogo(Prepared(source, [](Options& o) { o.level = 200; }), "threshold-200.png");
    SaveLogo(Prepared(source, [](Options& o) { o.method = logo::Method::dither; }), "dither.png");
    SaveLogo(Prepared(source, [](Options& o) { o.invert = true; }), "invert.png");
}

// Before connecting, as the guide says «Текст…» works.
TEST_F(GuidePictures, TextLogo) {
    bool shown = false;
    OnModalDialog grab(QStringLiteral("textLogo"), [&](QDialog* dialog) {
        shown = true;
        typeInto(Part<QLineEdit>(dialog, "line1"), QStringLiteral("Кофейня «Утро»"));
        typeInto(Part<QLineEdit>(dialog, "line2"), QStringLiteral("ул. Садовая, 5"));
        SaveWidget(dialog, "text-logo.png");
        ClickCancel(dialog);
    });
    ASSERT_TRUE(Form1->Button8->Enabled());
    click(Form1->Button8);
    EXPECT_TRUE(shown);
}

TEST_F(GuidePictures, ProgrammingUnderWay) {
    EmulatorProcess printer;
    connectAsTheUser(printer);
    openPicture(QStringLiteral(FPLOGO_SAMPLE_LOGO));
    // Watched from the event loop the run keeps turning, never waited on:
    // waiting here would hold up the run itself.
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("progress") && widget->isVisible()) dialog = widget;
        if (!dialog) return;
        auto* step = dialog->findChild<QLabel*>(QStringLiteral("step"));
        // Some way in, so that the bar and the times say something.
        if (!step || !step->text().startsWith(QStringLiteral("Строка 30 "))) return;
        watch.stop();
        shown = true;
        SaveWidget(dialog, "progress.png");
        ui::MouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    });
    watch.start(10);
    click(Form1->Button3);
    EXPECT_TRUE(shown) << qPrintable(messageTexts().join(" | "));
}

TEST_F(GuidePictures, PrinterOutOfPaper) {
    EmulatorProcess printer;
    connectAsTheUser(printer);
    openPicture(QStringLiteral(FPLOGO_SAMPLE_LOGO));
    // The paper runs out before the first row: set on the running printer,
    // which on Windows is the one printer of all these tests.
    ASSERT_TRUE(printer.control("fault status=S2:01")) << printer.lastAnswer();
    ShowRealMessages();
    QImage failed;
    {
        OnMessageBox answer(QStringLiteral("Ошибка выполнения команды"), failed);
        click(Form1->Button3);
    }
    EXPECT_TRUE(printer.control("clear")) << printer.lastAnswer();
    SavePicture(failed, "failure.png");
}

// F1 shows this system's pictures: each picture committed for it is the
// help's picture of that name, inside the program.
TEST(GuideInTheProgram, ShowsThisSystemsPictures) {
    const QDir committed(QStringLiteral(FPLOGO_COMMITTED_PICTURES_DIR));
    const QStringList names = committed.entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QImage shown(QStringLiteral(":/guide/pictures/") + name);
        ASSERT_FALSE(shown.isNull()) << qPrintable(name);
        EXPECT_TRUE(shown == QImage(committed.filePath(name))) << qPrintable(name) << ": the help shows another one";
    }
}

namespace {

// The buttons a quick start of the guide names in bold, in its order; bold
// words that name no button of the window or its dialogs (a step's title)
// are left out.
QString GuideSection(const QString& anchor) {
    QFile file(QStringLiteral(FPLOGO_SOURCE_DIR "/docs/guide/guide.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString section = guide::Section(guide::ReadSource(QString::fromUtf8(file.readAll())), anchor);
    EXPECT_FALSE(section.isEmpty()) << qPrintable(anchor);
    return section;
}

QStringList ButtonsTheGuideNames(const QString& anchor, const QStringList& captions) {
    const QString section = GuideSection(anchor);
    QStringList named;
    static const QRegularExpression bold(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    for (const QRegularExpressionMatch& m : bold.globalMatch(section))
        if (captions.contains(m.captured(1))) named << m.captured(1);
    return named;
}

// Every button's caption in the window, and the dialogs' OK.
QStringList WindowCaptions() {
    QStringList captions{QStringLiteral("OK")};
    for (QPushButton* button : Form1->findChildren<QPushButton*>()) captions << button->text().remove(QLatin1Char('&'));
    return captions;
}

QPushButton* ButtonNamed(QWidget* parent, const QString& caption) {
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == caption) return button;
    return nullptr;
}

// One step of a quick start: the button the guide names, and what the
// window must do with it.
struct Step {
    QString caption;
    std::function<void(QPushButton*)> act;
};

}  // namespace

// Both quick starts walked in the window as the guide writes them: each
// button it names in bold is found by that caption and does what the step
// says, from the window's start to the printer holding the logo with its
// printing on and the port given back. A step renamed in the guide or in
// the window, or one that no longer works, fails here.
class QuickStart : public GuidePictures {
protected:
    void Walk(const QString& anchor, const std::vector<Step>& steps) {
        QStringList captions;
        for (const Step& step : steps) captions << step.caption;
        EXPECT_EQ(ButtonsTheGuideNames(anchor, WindowCaptions()), captions);
        for (const Step& step : steps) {
            SCOPED_TRACE(qPrintable(step.caption));
            QPushButton* button = ButtonNamed(Form1, step.caption);
            if (step.caption != QLatin1String("OK")) {
                ASSERT_NE(button, nullptr);
            }
            step.act(button);
            if (HasFatalFailure()) return;
        }
    }

    // «Открыть», «Все изображения», a picture: the preparation shown, OK.
    Step OpenAndPrepare(bool& prepared) {
        return {QStringLiteral("Открыть"), [this, &prepared](QPushButton*) {
                    dialogAnswer = SourceFile();
                    dialogFilter = AllPicturesFilter;
                    OnModalDialog ok(QStringLiteral("prepare"), [&](QDialog* dialog) {
                        prepared = ButtonNamed(dialog, QStringLiteral("OK")) != nullptr;
                        ClickOk(dialog);
                    });
                    click(Form1->Button2);
                }};
    }
    Step OkWasThere(const bool& prepared) {
        return {QStringLiteral("OK"), [&prepared](QPushButton*) { EXPECT_TRUE(prepared); }};
    }
    Step Program(bool savePicture) {
        return {QStringLiteral("Программировать"), [this, savePicture](QPushButton* button) {
                    ASSERT_TRUE(button->isEnabled());
                    messages.clear();
                    if (savePicture) ShowRealMessages();
                    QImage success;
                    {
                        OnMessageBox answer(QStringLiteral("Успешно!"), success);
                        click(Form1->Button3);
                    }
                    SetMessageHook([this](const QString& text, const QString& detail) {
                        messages.push_back({text, detail});
                    });
                    if (savePicture) {
                        ASSERT_FALSE(success.isNull());
                        SavePicture(success, "success.png");
                    } else {
                        ASSERT_EQ(messageTexts(), QStringList{QStringLiteral("Успешно!")});
                    }
                }};
    }
    Step AllowAndRun(EmulatorProcess& printer, bool savePicture) {
        return {QStringLiteral("Выполнить"), [this, &printer, savePicture](QPushButton* button) {
                    const int allow = Form1->ComboBox1->Items().indexOf(QStringLiteral("Разрешить логотип"));
                    ASSERT_GE(allow, 0);
                    chooseItem(Form1->ComboBox1, allow);
                    if (savePicture) SaveWidget(Form1, "receipt-option.png");
                    messages.clear();
                    ui::MouseClick(button, Qt::LeftButton);
                    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Успешно!")});
                    EXPECT_EQ(printer.state(), "ok option=1 rows=96");
                }};
    }
    Step CloseAndGiveThePortBack() {
        return {QStringLiteral("Закрыть"), [](QPushButton* button) {
                    ui::MouseClick(button, Qt::LeftButton);
                    QApplication::processEvents();
                    EXPECT_FALSE(Form1->isVisible());
                }};
    }
};

TEST_F(QuickStart, Windows) {
    EmulatorProcess printer;
    const PrinterPlace place = PrinterAsTheUserHasIt(printer);
    bool prepared = false;
    Walk(QStringLiteral("quick-windows"),
         {{QStringLiteral("Найти принтер"),
           [&](QPushButton* button) {
               ui::MouseClick(button, Qt::LeftButton);
               EXPECT_EQ(messageTexts().value(0), FoundText(place));
               EXPECT_EQ(Form1->Label5->Caption(), ConnectedText(place));
               // Where the port is the system's, the line the guide quotes
               // is the window's, and the pictures show it.
               if (place.registered) {
                   EXPECT_TRUE(GuideSection(QStringLiteral("quick-windows"))
                                   .remove(QLatin1Char('`'))
                                   .simplified()
                                   .contains(QStringLiteral("«%1»").arg(ConnectedText(place))))
                       << qPrintable(ConnectedText(place));
               }
           }},
          // The other way, for a known port: nothing left to do once found.
          {QStringLiteral("Подключить"), [](QPushButton* button) { EXPECT_FALSE(button->isEnabled()); }},
          OpenAndPrepare(prepared),
          OkWasThere(prepared),
          Program(ThisSystemsQuickStart() == QLatin1String("quick-windows")),
          AllowAndRun(printer, ThisSystemsQuickStart() == QLatin1String("quick-windows")),
          CloseAndGiveThePortBack()});
}

// Linux's alone: a made-up device tree and a Linux user's settings file.
#ifndef _WIN32
TEST_F(QuickStart, Linux) {
    // No port given by the environment, as on a technician's machine (an
    // earlier test's emulator may have been given to COM1 so).
    qunsetenv("FPLOGO_COM1");
    EmulatorProcess printer;
    // The adapter as the kernel shows it: its node /dev/ttyUSB0 in the
    // pictures' own /dev, its USB device in a made-up /sys. That /dev has no
    // /dev/ttyS0, so COM1 opens nothing, as on a machine without a COM port.
    DeviceTree tree;
    tree.AddUsbSerial("ttyUSB0", "Acme Serial", "USB-RS232 Cable", "");
    comm::SystemRoots roots = tree.Roots();
    roots.dev = "/dev";
    const PrinterPlace place{1, PutOnTheAdapter(printer), false};
    SetDeviceRoots(roots);
    const QString offer = QStringLiteral("Использовать %1 как COM1").arg(place.device);
    QStringList offered;
    SetChoiceAnswerHook([&](const QString&, const QString&, const QStringList& choices) {
        offered = choices;
        return static_cast<int>(choices.indexOf(offer));
    });
    bool prepared = false;
    Walk(QStringLiteral("quick-linux"), {{QStringLiteral("Подключить"),
                                          [&](QPushButton* button) {
                                              chooseItem(Form1->ComboBox2, 0);
                                              ui::MouseClick(button, Qt::LeftButton);
                                              EXPECT_TRUE(offered.contains(offer)) << qPrintable(offered.join(" | "));
                                              EXPECT_FALSE(button->isEnabled())
                                                  << qPrintable(messageTexts().join(" | "));
                                              EXPECT_EQ(Form1->Label5->Caption(), ConnectedText(place));
                                          }},
                                         {QStringLiteral("Найти принтер"),
                                          [&](QPushButton* button) {
                                              messages.clear();
                                              ui::MouseClick(button, Qt::LeftButton);
                                              EXPECT_EQ(messageTexts().value(0), FoundText(place));
                                              EXPECT_FALSE(Form1->Button5->Enabled());
                                          }},
                                         OpenAndPrepare(prepared),
                                         OkWasThere(prepared),
                                         Program(true),
                                         AllowAndRun(printer, true),
                                         CloseAndGiveThePortBack()});
    SetChoiceAnswerHook({});
    SetDeviceRoots({});
}
#endif

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", PicturesPlatform());
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qunsetenv("FPLOGO_PASSWORD");
    for (int n = 1; n <= 8; ++n) qunsetenv(("FPLOGO_COM" + std::to_string(n)).c_str());
    if (!ForgetEarlierRuns()) return 1;
    PicturesFolder();
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    UsePicturesLook();
    return RUN_ALL_TESTS();
}
