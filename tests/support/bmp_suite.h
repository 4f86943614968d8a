// bmp_suite.h — the public BMP suite in tests/data/bmpsuite: its files by
// kind (g good, q questionable, b bad), and a good file as a decoder that
// owes nothing to Qt's sees it.
#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

QString BmpSuitePath(const char* kind, const std::string& file);

// The *.bmp files of one kind, by name.
std::vector<std::string> BmpSuiteFiles(const char* kind);

// The file's name without ".bmp", as a test-case name.
std::string BmpSuiteCaseName(const ::testing::TestParamInfo<std::string>& info);

// The picture as ImageMagick decodes it, alpha dropped; a null picture and
// the reason in `error` when ImageMagick is missing or fails.
QImage DecodeIndependently(const QString& path, QString& error);
