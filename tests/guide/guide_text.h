// guide_text.h — the guide's source as the tests read it.
#pragma once

#include <QFile>
#include <QString>

inline QString ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

inline QString GuidePath() { return QStringLiteral(FPLOGO_SOURCE_DIR "/docs/guide/guide.md"); }
