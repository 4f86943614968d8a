// Picture files on Windows: a name in any script opens; only a disk file is
// read, everything else refused by what it is, before a byte is read; the
// size bound holds.
#include "picture_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace {

QString TemporaryFolder() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return QString::fromWCharArray(folder);
}

QString SampleLogo() { return QStringLiteral(FPLOGO_SOURCE_DIR "/samples/logo.bmp"); }

TEST(PictureFileOnWindows, ANameInAnyScriptOpens) {
    const QString name = TemporaryFolder() + QStringLiteral("логотип 標誌 %1.bmp").arg(::GetCurrentProcessId());
    ASSERT_TRUE(QFile::copy(SampleLogo(), name));
    const QImage image = LoadPictureFile(name, "bmp", QStringLiteral("BMP"));
    QFile::remove(name);
    EXPECT_EQ(image.size(), QSize(432, 96));
}

// What a refusal says, for a file made by PREPARE (which returns its name).
struct Refusal {
    const char* name;
    std::function<QString()> prepare;
    const char* said;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedPicture : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedPicture, SaysWhatItIs) {
    const QString name = GetParam().prepare();
    try {
        LoadPictureFile(name, "bmp", QStringLiteral("BMP"));
        ADD_FAILURE() << "read " << name.toStdString();
    } catch (const PictureRefusal& refusal) {
        EXPECT_NE(refusal.Message().indexOf(QString::fromUtf8(GetParam().said)), -1) << refusal.what();
    }
    if (name.startsWith(TemporaryFolder()) && QFileInfo(name).isFile()) QFile::remove(name);
}

// A pipe with a server waiting: opening it from the client side succeeds.
QString NamedPipe() {
    const QString name = QStringLiteral("\\\\.\\pipe\\fplogo-picture-%1").arg(::GetCurrentProcessId());
    ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name.utf16()), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0,
                       nullptr);
    return name;
}

// One byte over the bound, without writing 256 MB.
QString TooLong() {
    const QString name = TemporaryFolder() + QStringLiteral("too-long-%1.bmp").arg(::GetCurrentProcessId());
    const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(name.utf16()), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = MaxPictureFileBytes + 1;
    ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file);
    ::CloseHandle(file);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedPicture,
                         testing::Values(Refusal{"Folder", [] { return TemporaryFolder(); }, "это папка"},
                                         Refusal{"Device", [] { return QStringLiteral("NUL"); }, "это устройство"},
                                         Refusal{"Pipe", NamedPipe, "это именованный канал"},
                                         Refusal{"Missing", [] { return QStringLiteral("C:\\нет такого файла.bmp"); },
                                                 "Не удаётся открыть файл C:\\нет такого файла.bmp: нет такого файла "
                                                 "или папки (ошибка Windows 2)"},
                                         Refusal{"MissingFolder",
                                                 [] { return QStringLiteral("C:\\нет такой папки\\логотип.bmp"); },
                                                 "нет такого файла или папки (ошибка Windows 3)"},
                                         Refusal{"TooLong", TooLong, "слишком велик"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
