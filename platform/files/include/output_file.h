// output_file.h — writing the preview's picture under the name the operator
// gave, without ever replacing something that is not a picture file.
#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// Puts BYTES into the file NAME (a command line's bytes, see OutputFileName): a new name, or
// a regular file that is replaced whole (written beside it, then renamed
// over it; a reader never sees half a file). A symbolic link to a regular
// file is written through: the link stays and its file gets the bytes. A
// folder, FIFO, device, socket, a link to one of these or a dangling link
// is refused and left as it is. Returns why it was not written (Russian),
// or an empty text.
QString WriteOutputFile(const QByteArray& name, const QByteArray& bytes);
// The same under a name held as text, every character of it kept.
QString WriteOutputFile(const QString& path, const QByteArray& bytes);

// NAME's bytes as text, for messages: argv's bytes on Linux, UTF-8 on
// Windows, where the command line is taken in UTF-16.
QString OutputFileName(const QByteArray& name);

}  // namespace files
