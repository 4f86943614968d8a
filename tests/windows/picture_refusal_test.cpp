// The window's word on a picture it cannot open, on Windows: the reason in
// the form a port's failure has there, with the Windows code the system gave
// ("(ошибка Windows 2)"), never errno's name.
#include "tool_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct MissingPicture {
    const char* name;
    const char* path;    // in the test's folder
    const char* reason;  // the whole reason after the name
};

void PrintTo(const MissingPicture& c, std::ostream* os) { *os << c.name; }

class WindowMissingPictureTest : public ConnectedToolTest, public ::testing::WithParamInterface<MissingPicture> {};

TEST_P(WindowMissingPictureTest, SaysTheWindowsCode) {
    const QString path = QDir::toNativeSeparators(folder.filePath(QString::fromUtf8(GetParam().path)));
    openPicture(path);
    ASSERT_EQ(messages.size(), 1u) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(messages[0].text, "Не удаётся открыть файл " + path + ": " + QString::fromUtf8(GetParam().reason));
    EXPECT_TRUE(messages[0].detail.isEmpty()) << qPrintable(messages[0].detail);
    EXPECT_FALSE(Form1->Button3->Enabled());
}

// A missing file and a missing folder on its path are two codes of Windows:
// the code said is the one Windows gave, not one that means the same.
INSTANTIATE_TEST_SUITE_P(Names, WindowMissingPictureTest,
                         ::testing::Values(MissingPicture{"File", "логотип магазина.bmp",
                                                          "нет такого файла или папки (ошибка Windows 2)"},
                                           MissingPicture{"Folder", "нет папки\\логотип.bmp",
                                                          "нет такого файла или папки (ошибка Windows 3)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
