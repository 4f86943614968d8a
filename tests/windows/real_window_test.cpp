// The real window under Wine on Qt's windows platform (a Wine desktop on an
// X server: xvfb-run): TForm1 from the tool's own sources, shown as a
// Windows window, its real message boxes and the system's own file dialog,
// clicked through as a person would, against the printer emulator on a COM
// port of the prefix. The emulator's picture of the stored logo is compared
// with the BMP bit for bit.
#include "Unit1.h"
#include "logo_expectations.h"
#include "test_printer.h"
#include "ui_input.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

QString SourceFile(const char* name) { return QStringLiteral(FPLOGO_SOURCE_DIR "/") + QLatin1String(name); }

// Answers the next message box: notes its text and presses its button.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts_ << box->text();
            ui::MouseClick(box->buttons().constFirst());
        });
        timer_.start(50);
    }
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

// The system's file dialog, answered from outside it as a person would: the
// file name typed into its name box, then Enter.
class FileDialogAnswerer {
public:
    explicit FileDialogAnswerer(const QString& path) : path_(QDir::toNativeSeparators(path).toStdWString()) {
        worker_ = std::thread([this] { answer(); });
    }
    ~FileDialogAnswerer() {
        stop_ = true;
        worker_.join();
    }
    bool answered() const { return answered_; }

private:
    void answer() {
        for (int i = 0; i < 300 && !stop_; ++i, ::Sleep(50)) {
            const HWND dialog = ::FindWindowW(L"#32770", nullptr);
            if (!dialog || !::IsWindowVisible(dialog)) continue;
            // The name box: an edit control, or the edit inside a combo box.
            HWND name = ::FindWindowExW(dialog, nullptr, L"Edit", nullptr);
            if (!name) {
                for (HWND combo = nullptr; (combo = ::FindWindowExW(dialog, combo, L"ComboBoxEx32", nullptr)) && !name;)
                    name = ::FindWindowExW(::FindWindowExW(combo, nullptr, L"ComboBox", nullptr), nullptr, L"Edit",
                                           nullptr);
                for (HWND combo = nullptr; (combo = ::FindWindowExW(dialog, combo, L"ComboBox", nullptr)) && !name;)
                    name = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
            }
            if (!name) continue;
            ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path_.c_str()));
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
            answered_ = true;
            return;
        }
    }

    std::wstring path_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> answered_{false};
};

TEST(RealWindow, ProgramsABmpThroughTheComPortAndSaysSo) {
    ASSERT_GT(TestPrinterPort(), 0);
    ASSERT_EQ(QGuiApplication::platformName(), "windows");
    _putenv_s("FPLOGO_COM1", ("COM" + std::to_string(TestPrinterPort())).c_str());

    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(ui::WaitForWindowExposed(Form1, 20000));
    EXPECT_EQ(Form1->windowTitle(), "Программирование логотипа");
    EXPECT_EQ(Form1->Button5->Caption(), "Подключить");
    EXPECT_EQ(Form1->Button2->Caption(), "Открыть");
    EXPECT_EQ(Form1->Button3->Caption(), "Программировать");
    EXPECT_EQ(Form1->Button7->Caption(), "Найти принтер");
    EXPECT_EQ(Form1->Label2->Caption(), "Последовательный порт:");
    // Qt's own texts in Russian too: qtbase_ru.qm beside the program is read.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");

    MessageBoxAnswerer boxes;
    ui::MouseClick(Form1->Button5);
    ASSERT_TRUE(ui::WaitFor([] { return !Form1->Button5->isEnabled(); }, 10000))
        << "not connected: " << qPrintable(boxes.texts().join(" | "));
    EXPECT_TRUE(Form1->Label5->Caption().startsWith("Подключено: COM1")) << qPrintable(Form1->Label5->Caption());

    const QString picture = SourceFile("samples/logo.bmp");
    {
        FileDialogAnswerer dialog(picture);
        ui::MouseClick(Form1->Button2);
        ASSERT_TRUE(ui::WaitFor([&] { return dialog.answered() && Form1->Button3->isEnabled(); }, 20000))
            << "the file dialog was " << (dialog.answered() ? "" : "not ") << "answered; "
            << qPrintable(boxes.texts().join(" | "));
    }

    ui::MouseClick(Form1->Button3);
    ASSERT_TRUE(ui::WaitFor([&] { return !boxes.texts().isEmpty(); }, 60000)) << "no message after programming";
    EXPECT_EQ(boxes.texts(), QStringList{"Успешно!"});

    const QImage stored(QString::fromStdString(TestPrinterPng()));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(CompareStoredLogo(stored, QImage(picture)), "");

    ui::MouseClick(Form1->Button1);
    Application->FreeForms();
    Form1 = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // The platform of a Windows desktop, not the tests' offscreen one.
    if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "windows");
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
