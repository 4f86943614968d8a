// picture_refusal.h — why a picture file is not read. Every function of the
// picture reader that refuses a file throws one: a message in Russian that
// names the file, and the system's own reason as a detail when there is one.
// A caller with exceptions of its own (the window's VCL layer) turns a
// refusal into them at its edge; fplogo-cli prints it.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class PictureRefusal : public std::exception {
public:
    enum class Kind {
        Unreadable,   // the file cannot be opened or read, or is no regular file
        NotAPicture,  // its contents are not a picture of the format asked for, or are too large
    };

    static PictureRefusal Unreadable(const QString& message, const QString& detail = QString()) {
        return PictureRefusal(Kind::Unreadable, message, detail);
    }
    static PictureRefusal NotAPicture(const QString& message) { return PictureRefusal(Kind::NotAPicture, message, {}); }

    Kind What() const { return kind_; }
    const QString& Message() const { return message_; }
    const QString& Detail() const { return detail_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    PictureRefusal(Kind kind, const QString& message, const QString& detail)
        : kind_(kind), message_(message), detail_(detail), utf8_(message.toUtf8()) {}

    Kind kind_;
    QString message_;
    QString detail_;
    QByteArray utf8_;
};
