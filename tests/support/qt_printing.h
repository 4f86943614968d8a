// qt_printing.h — Qt texts in GoogleTest's failure messages as the text they
// hold, not as the bytes of the object.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
