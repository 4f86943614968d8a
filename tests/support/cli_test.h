// cli_test.h — what every fplogo-cli test starts from: a home folder of its
// own (no settings of the machine's user leak in), no FPLOGO_ variables, and
// a folder for pictures; and how a test reads the tool's answers.
#pragma once

#include "any_name_temporary_dir.h"
#include "cli_process.h"

#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class CliTest : public ::testing::Test {
protected:
    void SetUp() override;

public:
    // A file name in the test's folder.
    std::string path(const std::string& name) const;
    // Writes PICTURE in the format its name's suffix says; returns its path.
    std::string writePicture(const QImage& picture, const std::string& name);
    // Writes TEXT into the test's folder with MODE; returns its path.
    std::string writeFile(const std::string& name, const std::string& text, unsigned mode = 0600);

    AnyNameTemporaryDir folder;
};

// The --json object of a run: stdout must hold exactly one line with one
// object carrying every field of the report. An empty object (and a test
// failure) otherwise.
QJsonObject ReportOf(const CliRun& run);

// Two 432 x 96 logo pictures with the same dots, pixel for pixel.
::testing::AssertionResult SameLogo(const QImage& stored, const QImage& preview);

// The number of dots (black pixels) of a logo picture.
int LogoDots(const QImage& logo);
