/*
 * Gives each test a home folder and an environment of its own, and turns what a run left behind
 * into something a test can compare. Files are written below the fixture's temporary folder and
 * handed on as full paths. Captured stdout becomes a JSON object only after its shape and its
 * field names have passed, while logo pictures are compared as 8-bit grey.
 */
#include "cli_test.h"

#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <cstdlib>
#include <sys/stat.h>

void CliTest::SetUp() {
    // Comes first because a failed ASSERT leaves SetUp at once, before HOME is pointed at a folder
    // that was not created.
    ASSERT_TRUE(folder.isValid());
    ::setenv("HOME", folder.path().toLocal8Bit().constData(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("FPLOGO_PASSWORD");
    // The environment belongs to the whole process, so a port mapping set by an earlier test would
    // otherwise still hold here.
    for (int port = 1; port <= 8; ++port) ::unsetenv(("FPLOGO_COM" + std::to_string(port)).c_str());
}

std::string CliTest::path(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
}

std::string CliTest::writePicture(const QImage& picture, const std::string& name) {
    const std::string file = path(name);
    EXPECT_TRUE(picture.save(QString::fromStdString(file))) << file;
    return file;
}

std::string CliTest::writeFile(const std::string& name, const std::string& text, unsigned mode) {
    const std::string file = path(name);
    QFile out(QString::fromStdString(file));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.data(), static_cast<qint64>(text.size()));
    out.close();
    // An explicit chmod gives exactly MODE, whatever the umask made of the new file.
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
}

QJsonObject ReportOf(const CliRun& run) {
    static const QStringList Fields = {
        "ok",     "exit_code", "rows_total", "rows_sent", "rows_confirmed", "failed_row", "seconds", "port",
        "device", "baud",      "version",    "host",      "status",         "message",    "hint",    "warning"};
    const QByteArray out = QByteArray::fromStdString(run.out);
    // One newline, and at the very end: "{}\n" passes, while "{}" and "{}\n\n" both fail.
    if (out.count('\n') != 1 || !out.endsWith('\n')) {
        ADD_FAILURE() << "stdout is not one line: " << run.out;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    if (!document.isObject()) {
        ADD_FAILURE() << "stdout is not a JSON object (" << error.errorString().toStdString() << "): " << run.out;
        return {};
    }
    QJsonObject report = document.object();
    QStringList keys = report.keys();
    keys.sort();
    QStringList expected = Fields;
    expected.sort();
    // Both lists are sorted, so order does not matter; an extra field fails just as a missing one
    // does.
    if (keys != expected) {
        ADD_FAILURE() << "fields: " << keys.join(' ').toStdString();
        return {};
    }
    return report;
}

::testing::AssertionResult SameLogo(const QImage& stored, const QImage& preview) {
    if (stored.size() != QSize(432, 96) || preview.size() != QSize(432, 96))
        return ::testing::AssertionFailure() << "sizes " << stored.width() << "x" << stored.height() << " and "
                                             << preview.width() << "x" << preview.height();
    const QImage a = stored.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = preview.convertToFormat(QImage::Format_Grayscale8);
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x)
            if (a.pixelColor(x, y) != b.pixelColor(x, y)) ++differing;
    if (differing > 0) return ::testing::AssertionFailure() << differing << " pixels differ";
    return ::testing::AssertionSuccess();
}

int LogoDots(const QImage& logo) {
    const QImage grey = logo.convertToFormat(QImage::Format_Grayscale8);
    int dots = 0;
    // Only grey 0 counts; a pixel of grey 1 is no dot.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) == 0) ++dots;
    return dots;
}
