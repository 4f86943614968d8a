/*
 * Hands on argv's bytes undecoded, leaving out argv[0]; turning them into text is separate.
 */
#include "arguments.h"

QByteArrayList CommandArguments(int argc, char** argv) {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
    return arguments;
}

QString ArgumentText(const QByteArray& bytes) { return QString::fromLocal8Bit(bytes); }
