/*
 * Writes UTF-8 bytes to the standard streams; text for the person is flushed at once, even without
 * a line end.
 */
#include "say.h"

#include <cstdio>

void SayRaw(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void Say(const QString& text) { SayRaw(QStringLiteral("fplogo-cli: ") + text + QLatin1Char('\n')); }

void WriteOut(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout); }
