// Text files of values to read, and the log to save: the checks, and the messages when they fail.
#pragma once

#include <QString>

namespace tebrisol {

// The largest file taken as a batch of values. Every text that states the limit is made from
// it: the message, --help and the man page; a test holds the README to it.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;
// The limit as the texts state it, in whole MiB.
inline constexpr qint64 kMaxTextFileMiB = kMaxTextFileBytes / (1024 * 1024);
static_assert(kMaxTextFileBytes % (1024 * 1024) == 0, "the texts state the limit in whole MiB");

struct TextFile {
    QString text; // the file's text, without a byte-order mark
    QString error; // empty when the file was read; otherwise the message for the user
};

// Reads a UTF-8 text file of at most kMaxTextFileBytes. Refused, with a message naming the file:
// one that is missing, a folder, unreadable, larger, not valid UTF-8, or holding a NUL byte.
TextFile ReadTextFile(const QString& path);

// Writes text as UTF-8 to path through a temporary file in the same folder, renamed into place
// only once it is complete, so a failed save leaves an existing file as it was. Returns the
// message for the user, or an empty string on success.
QString SaveTextFile(const QString& path, const QString& text);

} // namespace tebrisol
