// The checks a file of values gets before it is read, shared by the whole read (text_file.h)
// and the read as it comes (text_stream.h).
#pragma once

#include <QByteArray>
#include <QString>

namespace tebrisol {

// A file message (file_texts.h) about `shown`, and the system's reason for `error` on a line of
// its own unless it is 0.
QString FileMessage(const char* format, const QString& shown, int error = 0);

// A name as the messages show it.
QString ShownName(const QByteArray& name);

// Opens a file by name for reading without waiting (a FIFO without a writer opens at once);
// -1, with the message in `error`, if it is missing, a socket, or cannot be opened.
int OpenWithoutWaiting(const QByteArray& name, const QString& shown, QString& error);

// What an open descriptor is: a folder is refused, and so is anything but a regular file when
// `regularOnly`. Returns the message, or an empty string with `regular` and `size` set.
QString CheckKind(int fd, const QString& shown, bool regularOnly, bool& regular, qint64& size);

// Where the first surrogate without its partner is in decoded UTF-16, or -1: Qt's decoder lets
// a lone one through, and a pair cut at the end.
qsizetype LoneSurrogate(QStringView text);

} // namespace tebrisol
