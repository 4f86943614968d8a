// "Сохранить…" of the preparation dialog on Windows, through Qt's file
// dialog (the offscreen platform has no system one): a name the ANSI code
// page cannot spell is written under exactly that name.
#include "prepare_dialog.h"
#include "prepare_dialog_driver.h"
#include "ui_input.h"
#include "vcl_dialogs.h"
#include "vcl_forms.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

namespace {

TEST(SavedLogoName, KeepsEveryCharacterOfTheName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList messages;  // a refusal is said, not shown in a box that waits
    SetMessageHook([&](const QString& text, const QString& detail) { messages << text + ": " + detail; });
    QImage picture(432, 96, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    PrepareDialog dialog(nullptr, picture, {});
    dialog.show();
    ASSERT_TRUE(ui::WaitForWindowExposed(&dialog));

    // Cyrillic, a check mark and Japanese: no single code page has them all.
    const QString name = QStringLiteral("логотип ✓ 日本.bmp");
    OnModalDialog save("saveLogo", [&](QDialog* chooser) {
        auto* files = qobject_cast<QFileDialog*>(chooser);
        ASSERT_NE(files, nullptr);
        files->setDirectory(folder.path());
        auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        chooser->accept();  // QFileDialog's own accept, as its button
    });
    ui::MouseClick(dialog.findChild<QPushButton*>(QStringLiteral("save")));
    ASSERT_TRUE(save.Acted());
    SetMessageHook({});
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));

    const std::wstring path = QDir::toNativeSeparators(folder.filePath(name)).toStdWString();
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
        << "not written as " << qPrintable(name)
        << "; the folder holds: " << qPrintable(QDir(folder.path()).entryList(QDir::Files).join(" | "));
    const QImage saved(folder.filePath(name), "BMP");
    EXPECT_EQ(saved.size(), QSize(432, 96));
    EXPECT_EQ(saved.depth(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
