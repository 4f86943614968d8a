// The window as a Windows user meets it, run by user_path_test.sh in a
// prefix where the setup.exe installed fplogo and COM3 is registered as
// Windows registers a port (a SERIALCOMM value and its device), the printer
// emulator behind it. Qt's windows platform on a virtual X display: the
// window's own frame, the system's own file dialog, read as a person reads
// them.
//
// The environment says where: FPLOGO_TEST_PICTURES, a folder holding ЛОГО.BMP,
// photo.png and notes.txt; FPLOGO_TEST_BAUD, the emulator's rate.
#include "Unit1.h"
#include "ui_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

// Failures show the texts, not their UTF-16 code units.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The environment's UTF-16 value: a Cyrillic folder name survives it.
QString Environment(const char* name) { return qEnvironmentVariable(name); }

// For the screenshots of a run by hand: with FPLOGO_TEST_SHOTS (a folder)
// set, NAME.ready there says the moment has come, and the taker answers with
// NAME.taken. The window thread keeps painting meanwhile.
void Shot(const char* name) {
    const QString folder = Environment("FPLOGO_TEST_SHOTS");
    if (folder.isEmpty()) return;
    const QString stem = folder + QLatin1Char('\\') + QLatin1String(name);
    const bool windowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    if (windowThread) ui::Wait(500);  // the new window painted first
    ::CloseHandle(::CreateFileW((stem + QStringLiteral(".ready")).toStdWString().c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr));
    const std::wstring taken = (stem + QStringLiteral(".taken")).toStdWString();
    for (int i = 0; i < 200 && ::GetFileAttributesW(taken.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        windowThread ? ui::Wait(50) : ::Sleep(50);
}

// Answers each message box: notes its text and presses its button.
// With TAKE, the button of that caption is pressed instead of the first.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QString take = QString(), const char* shot = "message")
        : take_(std::move(take)), shot_(shot) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || answering_) return;
            answering_ = true;
            texts_ << box->text();
            details_ << box->informativeText();
            if (texts_.size() == 1) Shot(shot_);
            QAbstractButton* press = box->buttons().constFirst();
            for (QAbstractButton* button : box->buttons()) {
                buttons_ << button->text();
                if (button->text() == take_) press = button;
            }
            ui::MouseClick(press);
            answering_ = false;
        });
        timer_.start(50);
    }
    const QStringList& texts() const { return texts_; }
    // The captions of the buttons of every box, in order.
    const QStringList& buttons() const { return buttons_; }
    // The text under each box's first line.
    const QStringList& details() const { return details_; }

private:
    QTimer timer_;
    QStringList texts_;
    QStringList details_;
    QStringList buttons_;
    QString take_;
    const char* shot_;
    bool answering_ = false;
};

// The first window of CLASS under PARENT, at any depth, that MATCHES.
HWND FindDescendant(HWND parent, const wchar_t* className, const std::function<bool(HWND)>& matches = {}) {
    struct Search {
        const wchar_t* className;
        const std::function<bool(HWND)>* matches;
        HWND found;
    } search{className, &matches, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[64];
            ::GetClassNameW(window, name, 64);
            if (wcscmp(name, s.className) != 0 || (*s.matches && !(*s.matches)(window))) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The file dialog: a visible dialog window of this process.
HWND VisibleDialog() {
    struct Search {
        HWND found = nullptr;
    } search;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16];
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window) ||
                !::GetClassNameW(window, name, 16) || wcscmp(name, L"#32770") != 0)
                return TRUE;
            reinterpret_cast<Search*>(data)->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every top-level window of this process: class, title, visible or not.
QString WindowsOfThisProcess() {
    QStringList windows;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process != ::GetCurrentProcessId()) return TRUE;
            wchar_t name[64] = {};
            wchar_t title[128] = {};
            ::GetClassNameW(window, name, 64);
            ::GetWindowTextW(window, title, 128);
            reinterpret_cast<QStringList*>(data)->append(
                QStringLiteral("%1 \"%2\"%3")
                    .arg(QString::fromWCharArray(name), QString::fromWCharArray(title),
                         ::IsWindowVisible(window) ? QString() : QStringLiteral(" (hidden)")));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows.join(QStringLiteral("; "));
}

// The names the dialog's file list shows.
QStringList ListedNames(HWND list) {
    QStringList names;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[260] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 260;
        ::SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
        names << QString::fromWCharArray(text);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// What the system's file dialog lists in each of its filters, read from
// outside it as a person reads it, then closed with "Отмена".
class FileDialogReader {
public:
    FileDialogReader() {
        worker_ = std::thread([this] { read(); });
    }
    ~FileDialogReader() {
        stop_ = true;
        worker_.join();
    }
    bool done() const { return done_; }
    // The windows of this process seen while the dialog was awaited.
    QString seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // Filter name → the names listed in it.
    std::vector<std::pair<QString, QStringList>> listings() const {
        std::lock_guard lock(mutex_);
        return listings_;
    }

private:
    void read() {
        // A loaded machine takes its time over the shell's first dialog.
        HWND dialog = nullptr;
        for (int i = 0; i < 1800 && !stop_ && !dialog; ++i, ::Sleep(50)) dialog = VisibleDialog();
        if (!dialog) {
            std::lock_guard lock(mutex_);
            seen_ = WindowsOfThisProcess();
            return;
        }
        // The filter box: a drop-down list holding the window's two filters.
        const HWND filters = FindDescendant(dialog, L"ComboBox", [](HWND box) {
            return (::GetWindowLongW(box, GWL_STYLE) & 3) == CBS_DROPDOWNLIST &&
                   ::SendMessageW(box, CB_GETCOUNT, 0, 0) == 2;
        });
        HWND list = nullptr;
        for (int i = 0; i < 100 && !stop_ && !list; ++i, ::Sleep(50)) list = FindDescendant(dialog, L"SysListView32");
        if (filters && list) {
            for (int index = 0; index < 2; ++index) {
                ::SendMessageW(filters, CB_SETCURSEL, index, 0);
                ::SendMessageW(::GetParent(filters), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(filters), CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(filters));
                // The list is filled as the folder is read: it settles.
                QStringList names;
                for (int i = 0, steady = 0; i < 100 && steady < 6 && !stop_; ++i, ::Sleep(50)) {
                    const QStringList now = ListedNames(list);
                    steady = now == names ? steady + 1 : 0;
                    names = now;
                }
                wchar_t filterName[128] = {};
                ::SendMessageW(filters, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(filterName));
                std::lock_guard lock(mutex_);
                listings_.emplace_back(QString::fromWCharArray(filterName), names);
                Shot(index == 0 ? "file-dialog-bmp" : "file-dialog-all");
            }
        }
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        done_ = true;
    }

    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;
    std::vector<std::pair<QString, QStringList>> listings_;
    QString seen_;
};

class UserWindow : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(ui::WaitForWindowExposed(Form1, 20000));
    }
    void TearDown() override {
        Application->FreeForms();
        Form1 = nullptr;
    }
};

TEST_F(UserWindow, IsAnOrdinaryWindowOfFixedSize) {
    const HWND window = reinterpret_cast<HWND>(Form1->winId());
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    const LONG extended = ::GetWindowLongW(window, GWL_EXSTYLE);
    // A tool window has no taskbar button and no Alt+Tab entry.
    EXPECT_FALSE(extended & WS_EX_TOOLWINDOW);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), nullptr) << "an owned window has no taskbar button";
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the size is fixed";

    ::ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(ui::WaitFor([&] { return ::IsIconic(window) != 0; }, 5000)) << "not minimised";
    ::ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(ui::WaitFor([&] { return ::IsIconic(window) == 0; }, 5000));
}

TEST_F(UserWindow, TheFileDialogListsThePicturesOfEachFilter) {
    const QString folder = Environment("FPLOGO_TEST_PICTURES");
    ASSERT_FALSE(folder.isEmpty()) << "FPLOGO_TEST_PICTURES names no folder";
    ASSERT_TRUE(QDir::setCurrent(folder));
    MessageBoxAnswerer boxes;
    // "Открыть" is there for a connected printer only: the user finds it
    // first, and the search connects to the port it answers on.
    ui::MouseClick(Form1->Button7);
    ASSERT_TRUE(ui::WaitFor([&] { return !boxes.texts().isEmpty(); }, 120000)) << "the search said nothing";
    ASSERT_TRUE(Form1->Button2->isEnabled())
        << "not connected after the search: " << qPrintable(boxes.texts().join(" | "));
    const qsizetype searchTexts = boxes.texts().size();
    FileDialogReader dialog;
    ui::MouseClick(Form1->Button2);
    ASSERT_TRUE(ui::WaitFor([&] { return dialog.done() || !dialog.seen().isEmpty(); }, 120000));
    ASSERT_TRUE(dialog.done()) << "no file dialog among the windows: " << qPrintable(dialog.seen());
    const auto listings = dialog.listings();
    ASSERT_EQ(listings.size(), 2u) << "the dialog's filter box or file list was not found";
    EXPECT_EQ(listings[0].first, "BMP файл");
    EXPECT_EQ(listings[0].second, QStringList{"ЛОГО.BMP"});
    EXPECT_EQ(listings[1].first, "Все изображения");
    EXPECT_EQ(listings[1].second, (QStringList{"photo.png", "ЛОГО.BMP"}));
    EXPECT_EQ(boxes.texts().size(), searchTexts) << qPrintable(boxes.texts().join(" | "));
}

TEST_F(UserWindow, FindPrinterChoosesTheRegisteredPortAndItsRate) {
    const QString baud = Environment("FPLOGO_TEST_BAUD");
    ASSERT_FALSE(baud.isEmpty()) << "FPLOGO_TEST_BAUD names no rate";
    MessageBoxAnswerer boxes;
    ui::MouseClick(Form1->Button7);
    ASSERT_TRUE(ui::WaitFor([&] { return !boxes.texts().isEmpty(); }, 120000)) << "the search said nothing";
    EXPECT_EQ(boxes.texts().constFirst(),
              QStringLiteral("Принтер отвечает на COM3 (\\\\.\\COM3) при %1 бод").arg(baud));
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM3");
    EXPECT_EQ(Form1->ComboBox3->Text(), baud);
    Shot("find-printer");
}

// COM12 typed into the port box, by either of its names, gets the offer the
// search makes (left untaken here: the search's test takes it); a COM name
// that no device has, a plain refusal.
TEST_F(UserWindow, TheAdapterTypedIntoThePortBoxIsOffered) {
    const QString free = Environment("FPLOGO_TEST_FREE_PORT");
    ASSERT_FALSE(free.isEmpty()) << "FPLOGO_TEST_FREE_PORT names nothing";
    struct Case {
        QString typed;
        QString text;
        QString button;  // "" when nothing is offered
    };
    const Case cases[] = {
        {"COM12", "Устройству COM12 не сопоставлен ни один порт COM", "Использовать COM12 как " + free},
        {"\\\\.\\COM12", "Устройству \\\\.\\COM12 не сопоставлен ни один порт COM",
         "Использовать \\\\.\\COM12 как " + free},
        {"COM99", "Невозможно подключить порт", ""},
    };
    for (const Case& c : cases) {
        MessageBoxAnswerer boxes;
        QLineEdit* edit = Form1->ComboBox2->lineEdit();
        edit->setFocus();
        edit->selectAll();
        ui::KeyClicks(edit, c.typed);
        ASSERT_EQ(Form1->ComboBox2->Text(), c.typed);
        ui::MouseClick(Form1->Button5);
        ASSERT_TRUE(ui::WaitFor([&] { return !boxes.texts().isEmpty(); }, 20000)) << qPrintable(c.typed);
        EXPECT_EQ(boxes.texts(), QStringList{c.text}) << qPrintable(c.typed);
        if (!c.button.isEmpty()) {
            EXPECT_TRUE(boxes.buttons().contains(c.button)) << qPrintable(boxes.buttons().join(" | "));
            // The settings file it would be written to, by its path in the
            // user's profile, whatever the account's name is written in.
            const QString file = QDir::toNativeSeparators(Environment("APPDATA")) + "\\fplogo\\fplogo.conf";
            EXPECT_TRUE(boxes.details().value(0).contains(file))
                << qPrintable(boxes.details().value(0)) << " lacks " << qPrintable(file);
        } else
            EXPECT_EQ(boxes.buttons(), QStringList{"OK"});
        EXPECT_TRUE(Form1->Button5->isEnabled()) << "connected with the offer untaken: " << qPrintable(c.typed);
    }
}

// The printer behind COM12, as a USB adapter is numbered on a PC that has
// seen a few: beyond the window's list. The search offers it as the first COM
// name whose own device is missing (FPLOGO_TEST_FREE_PORT), one click maps it
// and connects, and a logo (FPLOGO_TEST_LOGO) is programmed there.
TEST_F(UserWindow, TheAdapterBeyondTheListIsOfferedConnectedAndProgrammed) {
    const QString baud = Environment("FPLOGO_TEST_BAUD");
    const QString free = Environment("FPLOGO_TEST_FREE_PORT");
    const QString logo = Environment("FPLOGO_TEST_LOGO");
    ASSERT_FALSE(baud.isEmpty() || free.isEmpty() || logo.isEmpty())
        << "FPLOGO_TEST_BAUD, FPLOGO_TEST_FREE_PORT or FPLOGO_TEST_LOGO names nothing";
    const QString offer = QStringLiteral("Использовать COM12 как %1").arg(free);
    {
        MessageBoxAnswerer boxes(offer, "adapter-offer");
        ui::MouseClick(Form1->Button7);
        ASSERT_TRUE(ui::WaitFor([&] { return !boxes.texts().isEmpty(); }, 120000)) << "the search said nothing";
        ASSERT_TRUE(ui::WaitFor([&] { return !Form1->Button5->isEnabled(); }, 20000))
            << "not connected after the offer: " << qPrintable(boxes.texts().join(" | "));
        EXPECT_EQ(
            boxes.texts(),
            QStringList{QStringLiteral("Принтер найден, но порт COM ему не сопоставлен: COM12 при %1 бод").arg(baud)});
        EXPECT_TRUE(boxes.buttons().contains(offer)) << qPrintable(boxes.buttons().join(" | "));
    }
    EXPECT_EQ(Form1->ComboBox2->Text(), free);
    EXPECT_EQ(Form1->ComboBox3->Text(), baud);
    EXPECT_EQ(Form1->Label5->toolTip(), QStringLiteral("Подключено: %1 → COM12, %2 бод").arg(free, baud));

    // "Открыть" answered with the logo, then "Программировать".
    TOpenDialog::SetChoiceHook([&](const TOpenDialog&) { return std::optional<TOpenDialog::Choice>(logo); });
    ui::MouseClick(Form1->Button2);
    TOpenDialog::SetChoiceHook({});
    ASSERT_TRUE(Form1->Button3->isEnabled()) << "the logo did not open";
    MessageBoxAnswerer result(QString(), "adapter-programmed");
    ui::MouseClick(Form1->Button3);
    ASSERT_TRUE(ui::WaitFor([&] { return !result.texts().isEmpty(); }, 120000)) << "programming said nothing";
    EXPECT_EQ(result.texts().constFirst(), QStringLiteral("Успешно!"));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform of a Windows desktop, not the tests' offscreen one.
    if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "windows");
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
