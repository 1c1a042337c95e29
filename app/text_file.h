// Text files of values to read, and the log to save: the checks, and the messages when they fail.
#pragma once

#include <QByteArray>
#include <QString>

namespace tebrisol {

// The largest file, paste or drop taken as a batch of values: some forty whole systems of 100
// equations. Of the shortest values ("1\n" each) it still ends within half a minute and well
// inside a 2 GB address space, as bench/window_bench.cpp shows; 4 MiB took 40 s here. Every
// text that states the limit is made from it: the messages, --help and the man page; a test
// holds the README to it.
inline constexpr qint64 kMaxTextFileBytes = 2 * 1024 * 1024;
// The limit as the texts state it, in whole MiB.
inline constexpr qint64 kMaxTextFileMiB = kMaxTextFileBytes / (1024 * 1024);
static_assert(kMaxTextFileBytes % (1024 * 1024) == 0, "the texts state the limit in whole MiB");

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
