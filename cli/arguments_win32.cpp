// Qt reads Windows's own UTF-16 command line (GetCommandLineW) for
// QCoreApplication::arguments(), split by the system's rules.
#include "arguments.h"

#include <QCoreApplication>
#include <QStringList>

QByteArrayList CommandArguments(int, char**) {
    QByteArrayList arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) arguments << given[i].toUtf8();
    return arguments;
}

QString ArgumentText(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
