// any_name_temporary_dir.h — a QTemporaryDir that removes everything in it,
// also files whose names are not UTF-8: Qt decodes every name as UTF-8 and
// cannot name those to remove them, so they and their folder stayed behind.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

class AnyNameTemporaryDir : public QTemporaryDir {
public:
    AnyNameTemporaryDir() = default;
    AnyNameTemporaryDir(const AnyNameTemporaryDir&) = delete;
    AnyNameTemporaryDir& operator=(const AnyNameTemporaryDir&) = delete;
    ~AnyNameTemporaryDir() {
        if (!isValid()) return;
#ifdef _WIN32
        const std::filesystem::path folder(path().toStdWString());
#else
        const std::filesystem::path folder(QFile::encodeName(path()).toStdString());
#endif
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
