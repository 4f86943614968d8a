// The window's dates are Russian from Qt's own locale data, on a machine
// where no Russian locale is installed (a fresh Debian, an English
// desktop), while the C library keeps the operator's own locale: not "C",
// in which the window's title reaches older window managers as mojibake.
//
// The environment is the operator's, set before the application object
// exists: a UTF-8 locale every machine has, and no LC_TIME.
#include "vcl_forms.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString ShownDate(const QString& file) {
    QFileSystemModel model;
    model.setRootPath(QFileInfo(file).path());
    QString shown;
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        shown = model.data(model.index(file, 3)).toString();
        if (!shown.isEmpty()) wait.quit();
    });
    poll.start(20);
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    return shown;
}

}  // namespace

TEST(RussianDates, ComeFromQtAndTheCLibraryKeepsTheOperatorsLocale) {
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    EXPECT_EQ(std::getenv("LC_TIME"), nullptr) << "the operator's environment is changed";

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("logo.bmp"));
    QFile(file).open(QIODevice::WriteOnly);
    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_EQ(ShownDate(file), QLocale(QLocale::Russian, QLocale::Russia).toString(written, QLocale::ShortFormat));
}

int main(int argc, char** argv) {
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_TIME");
    unsetenv("LC_CTYPE");
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
