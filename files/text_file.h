// Text files of values to read, and the log to save: the checks, and the messages when they fail.
#pragma once

// kMaxTextFileBytes and kMaxTextFileMiB, generated from the build's one setting.
#include "files/text_file_limit.h"

#include <QByteArray>
#include <QString>

namespace tebrisol {

struct TextFile {
    QString text; // the file's text, without a byte-order mark
    QString error; // empty when the file was read; otherwise the message for the user
};

// Reads a text file of at most kMaxTextFileBytes: UTF-8, or UTF-16 with a byte-order mark.
// Refused, with a message naming the file: one that is missing, a folder, not a regular file
// (a FIFO, a device, a socket: opening and reading never wait), unreadable (with the system's
// reason), larger, not valid UTF-8 (a sequence cut off at the end included), UTF-16 that is not
// valid (an odd number of bytes, a lone surrogate), or holding a NUL anywhere.
TextFile ReadTextFile(const QString& path);
// The same for a name as the system has it, byte for byte, which need not be valid UTF-8.
TextFile ReadNativeTextFile(const QByteArray& name);
// Reads an open descriptor to its end (a pipe, a terminal or a file), with the same checks and
// limit; the messages name it shownName. Waits for data as long as the writer takes; the
// descriptor stays open.
TextFile ReadTextStream(int fd, const QString& shownName);

// The one limit for a paste, a drop and files together: the message for a text of values
// longer than kMaxTextFileBytes in UTF-8, or an empty string if it fits.
QString BatchSizeError(const QString& text);

// Writes text as UTF-8 to path through a temporary file in the same folder, renamed into place
// only once it is complete, so a failed save leaves an existing file as it was. Returns the
// message for the user, the system's reason on its second line, or an empty string on success.
QString SaveTextFile(const QString& path, const QString& text);

} // namespace tebrisol
