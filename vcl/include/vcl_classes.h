// vcl_classes.h — the root of the VCL-shaped layer: the object every control
// is, the event type, and the exception family that handlers may throw.
//
// The layer stands in for the few VCL pieces the logo tool uses, on Qt 6
// Widgets. Each control *is* its Qt widget (a subclass), so tests can click
// it with Qt Test; the VCL properties are getter/setter pairs named after them.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

// Base of everything that can raise an event; handlers receive it as Sender.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The platform's exception class family. Its message is shown to the
// operator when it escapes an event handler; the detail, when there is one
// (the system's own error text), under it in smaller print.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message, const QString& detail = QString())
        : message_(message), detail_(detail), utf8_(message.toUtf8()) {}
    const QString& Message() const { return message_; }
    const QString& Detail() const { return detail_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString detail_;
    QByteArray utf8_;
};

// A file that could not be opened for reading.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A picture file of an unknown kind, or whose contents are not a valid picture.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// Runs an event handler the way the message loop does: an exception that
// escapes it is shown to the operator and the loop carries on. Qt never sees
// an exception leave a slot.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);
