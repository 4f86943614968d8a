// Settings on Windows: where the files are, the order the password is looked
// up in, the profile rule for a password, reading a settings file that is not
// one, and changing one key of a file.
#include <file_errors.h>
#include <regular_file.h>
#include <settings.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <string>

namespace {

// toStdString gives UTF-8 whatever the ANSI code page is, so Cyrillic and Japanese names reach the
// settings calls whole; the separators become backslashes, as Windows writes them.
std::string Utf8(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// Opened without QIODevice::Text, so "\r\n" and "\n" reach the disk byte for byte, which the
// line-ending checks below rely on. A failed ASSERT leaves this helper only: the test is marked
// failed but carries on.
void Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

// Brought to forward slashes, as the other side of each comparison is, so that a difference in
// separators alone does not fail a test.
QString Environment(const char* name) { return QDir::fromNativeSeparators(qEnvironmentVariable(name)); }

// A folder inside the user's profile (the temporary folder is), and one
// outside it, at the root of the system drive.
struct Folders {
    QTemporaryDir inProfile;
    // The process id keeps two runs at the same time from sharing, and removing, one folder. The
    // destructor clears it even when an ASSERT returns early from the test.
    QString outside = QStringLiteral("C:/fplogo-test-%1").arg(::GetCurrentProcessId());
    ~Folders() { QDir(outside).removeRecursively(); }
};

TEST(SettingsOnWindows, TheFilesAreInTheSystemsKnownFolders) {
    const settings::PasswordSources sources = settings::StandardPasswordSources("C:\\Program Files\\fplogo");
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromStdString(sources.userFile)),
              Environment("APPDATA") + QStringLiteral("/fplogo/fplogo.conf"));
    EXPECT_EQ(sources.besideProgram, "C:\\Program Files\\fplogo\\fplogo-defaults.conf");
    EXPECT_EQ(QDir::fromNativeSeparators(QString::fromStdString(sources.systemDefaults)),
              Environment("PROGRAMDATA") + QStringLiteral("/fplogo/fplogo-defaults.conf"));
    EXPECT_EQ(sources.shippedDefaults, "C:\\Program Files\\fplogo\\defaults\\fplogo-defaults.conf");
    // With no program folder there is nothing to put the defaults under: the path stays empty
    // instead of pointing at the root of a drive.
    EXPECT_EQ(settings::StandardPasswordSources("").shippedDefaults, "");
}

TEST(SettingsOnWindows, APasswordIsTakenFromTheUsersFileOnlyInsideTheProfile) {
    Folders folders;
    const QString inside = folders.inProfile.filePath(QStringLiteral("профиль/fplogo.conf"));
    const QString outside = folders.outside + QStringLiteral("/fplogo.conf");
    Write(inside, "password=111111\n");
    Write(outside, "password=222222\n");
    const QString beside = folders.inProfile.filePath(QStringLiteral("program/fplogo-defaults.conf"));
    // This one lies outside the profile as well, yet its password is expected in the third case:
    // the profile rule binds the user's file, not the machine's defaults.
    const QString machine = folders.outside + QStringLiteral("/programdata/fplogo-defaults.conf");
    Write(beside, "password=333333\n");
    Write(machine, "password=444444\n");
    ::SetEnvironmentVariableA("FPLOGO_PASSWORD", nullptr);
    // SetEnvironmentVariableA changes the process's block but not the C runtime's own copy, which
    // getenv reads. An empty value given to _putenv removes the name from that copy too, and the
    // ASSERT makes sure of it before any lookup.
    _putenv("FPLOGO_PASSWORD=");
    ASSERT_EQ(std::getenv("FPLOGO_PASSWORD"), nullptr);

    struct Case {
        const char* name;
        settings::PasswordSources sources;
        const char* password;
        settings::PasswordOrigin origin;
    };
    // Each list gives the user's file, the one beside the program and the machine's defaults, in
    // that order. In the second case the user's file holds 222222 but lies outside the profile, so
    // the lookup passes it over and takes 333333 from the next file.
    const Case cases[] = {
        {"user file in the profile",
         {Utf8(inside), Utf8(beside), Utf8(machine)},
         "111111",
         settings::PasswordOrigin::UserFile},
        {"user file outside it",
         {Utf8(outside), Utf8(beside), Utf8(machine)},
         "333333",
         settings::PasswordOrigin::BesideProgram},
        {"machine's defaults", {"", "", Utf8(machine)}, "444444", settings::PasswordOrigin::SystemDefaults},
        {"built in", {"", "", ""}, "5281", settings::PasswordOrigin::BuiltIn},
    };
    for (const Case& c : cases) {
        const settings::Password password = settings::LookUpPassword(c.sources);
        EXPECT_EQ(password.value, c.password) << c.name;
        EXPECT_EQ(password.origin, c.origin) << c.name;
    }
    EXPECT_TRUE(settings::FindProblems(Utf8(inside)).empty());
    // The password passed over above is not dropped in silence: the same file must give exactly
    // one problem that says so. The size is asserted because problems[0] is read next.
    const std::vector<settings::Problem> problems = settings::FindProblems(Utf8(outside));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].what.find("пароль не используется"), std::string::npos) << problems[0].what;
}

TEST(SettingsOnWindows, OnlyADiskFileWithinTheBoundIsRead) {
    QTemporaryDir folder;
    const QString big = folder.filePath(QStringLiteral("большой.conf"));
    // One byte over the bound, the smallest size that has to be refused.
    Write(big, QByteArray(settings::FileLimit + 1, '#'));
    const QString good = folder.filePath(QStringLiteral("настройки.conf"));
    Write(good, "COM3=COM12\r\npassword=5281\r\n");
    // A plain file that a path below goes through as if it were a folder. That must fail with
    // ENOTDIR, while a folder that is merely absent counts as Missing.
    const QString fileAsFolder = folder.filePath(QStringLiteral("file"));
    Write(fileAsFolder, "x");

    struct Case {
        const char* name;
        std::string path;
        settings::ReadOutcome outcome;
        int error;
    };
    // Missing goes with error 0, since an absent file is an ordinary answer and not a failure.
    // Each Failed case has its own errno, so a caller can tell a folder from a device or an
    // oversized file.
    const Case cases[] = {
        {"a good file", Utf8(good), settings::ReadOutcome::Read, 0},
        {"no file", Utf8(folder.filePath(QStringLiteral("нет.conf"))), settings::ReadOutcome::Missing, 0},
        {"no folder", Utf8(folder.filePath(QStringLiteral("нет/fplogo.conf"))), settings::ReadOutcome::Missing, 0},
        {"a file in the folder's place", Utf8(fileAsFolder + QStringLiteral("/fplogo.conf")),
         settings::ReadOutcome::Failed, ENOTDIR},
        {"a folder", Utf8(folder.path()), settings::ReadOutcome::Failed, EISDIR},
        {"a device", "NUL", settings::ReadOutcome::Failed, EINVAL},
        {"too large", Utf8(big), settings::ReadOutcome::Failed, EFBIG},
    };
    for (const Case& c : cases) {
        settings::FileText text;
        // Starts at a value no case expects, so a 0 afterwards shows that ReadFile set it.
        int error = -1;
        EXPECT_EQ(settings::ReadFile(c.path.c_str(), text, error), c.outcome) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (c.outcome == settings::ReadOutcome::Read) {
            // The file spells the key "COM3" and ends its lines with "\r\n"; asked for "com3", the
            // lookup must ignore case and return "COM12" without the "\r".
            const std::optional<settings::Setting> port = settings::FindKey(text.View(), "com3");
            ASSERT_TRUE(port.has_value());
            EXPECT_EQ(port->value, "COM12");
        }
    }
}

// A settings file another program holds shut is named with the Windows code
// the system gave, as a port's failure is.
TEST(SettingsOnWindows, AFileAnotherProgramHoldsIsToldWithTheWindowsCode) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("настройки.conf"));
    Write(path, "COM3=COM12\r\n");
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    // A share mode of 0 refuses any later open for reading with error 32, a sharing violation,
    // even from this same process, so no second program is needed.
    const HANDLE held = ::CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Must run before the handle is closed; the problems are kept and judged afterwards, so a
    // failed check cannot leave the file held.
    const std::vector<settings::Problem> problems = settings::FindProblems(Utf8(path));
    ::CloseHandle(held);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].what,
              "файл настроек не читается: устройство или ресурс занят (ошибка Windows 32); настройки не прочитаны");
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that does not open gives a text no case expects, so it is not mistaken for an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(SettingsOnWindows, WritingAKeyKeepsEveryOtherLineInAFolderOfAnyName) {
    QTemporaryDir folder;
    // Folders that are not there yet, named in letters no ANSI code page of
    // the West has.
    const QString path = folder.filePath(QStringLiteral("Настройки 設定/fplogo/fplogo.conf"));
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // The cases share one file and run in order, each starting from the text the one before left.
    // The last asks for "com3" where the file has "COM3": the line is replaced in its place, takes
    // the caller's spelling of the key, and no second line is added.
    const Case cases[] = {
        {"a new file", "COM3", "COM12", "COM3=COM12\n"},
        {"a key added", "password", "1234", "COM3=COM12\npassword=1234\n"},
        {"a key replaced", "com3", "\\\\.\\COM14", "com3=\\\\.\\COM14\npassword=1234\n"},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_TRUE(settings::WriteKey(Utf8(path), c.key, c.value, error)) << c.name << ": " << std::strerror(error);
        EXPECT_EQ(error, 0) << c.name;
        EXPECT_EQ(ReadAll(path), c.after) << c.name;
    }

    // A file with "\r\n" endings must keep them, on the changed line as well as on the comment and
    // the key around it.
    Write(path, "# written on Windows\r\nCOM1=COM5\r\nfilter=bmp\r\n");
    int error = -1;
    ASSERT_TRUE(settings::WriteKey(Utf8(path), "COM1", "COM7", error)) << std::strerror(error);
    EXPECT_EQ(ReadAll(path), "# written on Windows\r\nCOM1=COM7\r\nfilter=bmp\r\n");
    // Hidden and system entries are listed too, so a temporary file left by any of the writes
    // would show up here.
    EXPECT_EQ(
        QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("fplogo.conf")});
}

// One of the programs reading the settings file at that moment (the window or
// fplogo-cli at its start, which read it whole and close it) does not make
// another's write of a key fail: the key is written once the reading ends.
TEST(SettingsOnWindows, AKeyIsWrittenWhileAnotherOfTheProgramsReadsTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("настройки/fplogo.conf"));
    Write(path, "COM1=COM5\r\n");
    // Held by pointer so that the thread can close the file by destroying the reader, while this
    // test is still inside WriteKey.
    auto reader = std::make_unique<files::RegularFile>();
    ASSERT_EQ(reader->Open(Utf8(path).c_str(), settings::FileLimit), 0);
    std::thread readingEnds([&] {
        ::Sleep(150);
        reader.reset();
    });
    int error = -1;
    // Called while the reader most likely still has the file open, so the write has to outlast the
    // 150 ms. The result is only stored here: an ASSERT returning before the join would destroy a
    // running thread, which ends the program.
    const bool written = settings::WriteKey(Utf8(path), "COM1", "COM7", error);
    readingEnds.join();
    EXPECT_TRUE(written) << "error " << error;
    EXPECT_EQ(ReadAll(path), "COM1=COM7\r\n");
}

TEST(SettingsOnWindows, AFileThatCannotBeRewrittenIsLeftAsItWas) {
    QTemporaryDir folder;
    // This file, the oversized one, the folder and the held file are the four entries counted at
    // the end; another one added here changes that count.
    const QString inTheWay = folder.filePath(QStringLiteral("fplogo"));
    Write(inTheWay, "notes\r\n");
    const QString big = folder.filePath(QStringLiteral("большой.conf"));
    Write(big, QByteArray(settings::FileLimit + 1, '#'));
    QDir(folder.path()).mkdir(QStringLiteral("папка.conf"));
    const QString held = folder.filePath(QStringLiteral("занят.conf"));
    Write(held, "COM1=COM5\r\n");
    // Held open by another program that lets nobody delete or rename it.
    const HANDLE holder =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(held).utf16()), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    // The text is what «Не удалось сохранить настройки» says: the Windows
    // code where the system gave one, as a port's failure says it.
    struct Case {
        const char* name;
        QString path;
        int error;
        std::string text;
    };
    // Each row is a different obstacle, with the errno and the message expected for it. The second
    // needs a machine with no drive Q:.
    const Case cases[] = {
        {"a file in the folder's place", inTheWay + QStringLiteral("/fplogo.conf"), ENOTDIR,
         "на пути не папка (ошибка Windows 267)"},
        {"a drive that is not there", QStringLiteral("Q:/fplogo/fplogo.conf"), ENOENT,
         "нет такого файла или папки (ошибка Windows 3)"},
        // Judged by the program, not told by the system: no Windows code to give.
        {"too large", big, EFBIG, "файл слишком велик (EFBIG)"},
        {"a folder", folder.filePath(QStringLiteral("папка.conf")), EISDIR, "это папка (EISDIR)"},
        {"held without sharing its deletion", held, EACCES, "доступ запрещён (ошибка Windows 5)"},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_FALSE(settings::WriteKey(Utf8(c.path), "COM1", "COM7", error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Asked straight after the failed write: the errno alone carries no Windows number, yet
        // three of the rows expect one in the text.
        EXPECT_EQ(files::ErrorText(error), c.text) << c.name;
    }
    ::CloseHandle(holder);
    // A refused write must not have touched what was there. The oversized file is compared by size
    // only, the other two by their whole text.
    EXPECT_EQ(ReadAll(inTheWay), "notes\r\n");
    EXPECT_EQ(ReadAll(big).size(), settings::FileLimit + 1);
    EXPECT_EQ(ReadAll(held), "COM1=COM5\r\n");
    // No temporary file stays behind.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 4);
}

}  // namespace
