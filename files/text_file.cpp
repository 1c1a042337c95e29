// Reading a file of values and saving the log.
#include "files/text_file.h"

#include "files/file_checks.h"
#include "files/file_texts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tebrisol {
namespace {

// Bytes asked of one read(); the buffer grows by as much at most.
constexpr qsizetype kReadChunk = 1 << 20;

TextFile Refused(const char* format, const QString& shown)
{
    return { {}, FileMessage(format, shown) };
}

// Both at once: a name holding "%2" stays as it is.
TextFile TooLarge(const QString& shown)
{
    return { {},
        QString::fromUtf8(file_texts::kFileTooLarge).arg(shown, QString::number(kMaxTextFileMiB)) };
}

// Reads to the end, or to one byte past the limit, which tells a file that is too large (or
// grew, or has no size, as a pipe) from one that fits. Returns 0, or the errno of a read error.
int ReadToEnd(int fd, QByteArray& bytes)
{
    for (;;) {
        const qsizetype at = bytes.size();
        if (at > kMaxTextFileBytes)
            return 0;
        const qsizetype want = std::min<qsizetype>(kReadChunk, kMaxTextFileBytes + 1 - at);
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, std::size_t(want));
        const int error = got < 0 ? errno : 0;
        bytes.resize(at + std::max<qsizetype>(got, 0));
        if (got == 0)
            return 0;
        if (got > 0 || error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return error;
        // A descriptor someone else made non-blocking: wait for the writer.
        pollfd ready { fd, POLLIN, 0 };
        ::poll(&ready, 1, -1);
    }
}

TextFile Decode(const QByteArray& bytes, const QString& shown)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype mark = 0;
    if (bytes.startsWith("\xff\xfe")) {
        encoding = QStringConverter::Utf16LE;
        mark = 2;
    } else if (bytes.startsWith("\xfe\xff")) {
        encoding = QStringConverter::Utf16BE;
        mark = 2;
    } else if (bytes.contains('\0')) {
        // Wherever it is: UTF-16 without its mark is no exception.
        return Refused(file_texts::kFileBinary, shown);
    }
    const bool utf16 = mark != 0;
    // An odd byte count is a cut file, or a byte written after its end (an echo >> into it).
    if (utf16 && bytes.size() % 2 != 0)
        return Refused(file_texts::kFileNotUtf16, shown);
    // Stateless: a sequence cut off at the end is an error, not something to wait for.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(mark));
    if (decoder.hasError() || (utf16 && LoneSurrogate(text) >= 0))
        return Refused(utf16 ? file_texts::kFileNotUtf16 : file_texts::kFileNotUtf8, shown);
    if (text.contains(QChar(u'\0')))
        return Refused(file_texts::kFileBinary, shown);
    return { std::move(text), {} };
}

// What an open descriptor holds, checked; a batch from a name takes regular files only, as
// anything else may never end or never answer.
TextFile ReadOpen(int fd, const QString& shown, bool regularOnly)
{
    bool regular = false;
    qint64 size = 0;
    if (QString refused = CheckKind(fd, shown, regularOnly, regular, size); !refused.isEmpty())
        return { {}, std::move(refused) };
    if (regular && size > kMaxTextFileBytes)
        return TooLarge(shown);

    QByteArray bytes;
    if (regular)
        bytes.reserve(qsizetype(size) + 1);
    if (const int error = ReadToEnd(fd, bytes); error != 0)
        return { {}, FileMessage(file_texts::kFileUnreadable, shown, error) };
    if (bytes.size() > kMaxTextFileBytes)
        return TooLarge(shown);
    return Decode(bytes, shown);
}

// write() may take only part of the bytes, as when the disk fills up; the rest is written again,
// so that the write that fails leaves the system's reason in the file's error.
bool WriteAll(QSaveFile& file, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

QString FileMessage(const char* format, const QString& shown, int error)
{
    const QString message = QString::fromUtf8(format).arg(shown);
    // The system's own reason, in its words, on a line of its own.
    return error == 0 ? message : message + u'\n' + qt_error_string(error);
}

QString ShownName(const QByteArray& name)
{
    return QDir::toNativeSeparators(QFile::decodeName(name));
}

int OpenWithoutWaiting(const QByteArray& name, const QString& shown, QString& error)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    const int reason = errno;
    if (reason == ENOENT)
        error = FileMessage(file_texts::kFileMissing, shown);
    // What a socket, or a device without its driver, answers to open().
    else if (reason == ENXIO)
        error = FileMessage(file_texts::kFileNotRegular, shown);
    else
        error = FileMessage(file_texts::kFileUnreadable, shown, reason);
    return -1;
}

qsizetype LoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate())
            return i;
        if (text[i].isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return i;
            ++i;
        }
    }
    return -1;
}

QString CheckKind(int fd, const QString& shown, bool regularOnly, bool& regular, qint64& size)
{
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        return FileMessage(file_texts::kFileUnreadable, shown, errno);
    if (S_ISDIR(status.st_mode))
        return FileMessage(file_texts::kFileIsFolder, shown);
    regular = S_ISREG(status.st_mode);
    if (regularOnly && !regular)
        return FileMessage(file_texts::kFileNotRegular, shown);
    size = status.st_size;
    return {};
}

TextFile ReadTextFile(const QString& path)
{
    return ReadNativeTextFile(QFile::encodeName(path));
}

TextFile ReadNativeTextFile(const QByteArray& name)
{
    const QString shown = ShownName(name);
    // Non-blocking, so that a FIFO without a writer opens at once and is refused.
    QString refused;
    const int fd = OpenWithoutWaiting(name, shown, refused);
    if (fd < 0)
        return { {}, refused };
    TextFile file = ReadOpen(fd, shown, true);
    ::close(fd);
    return file;
}

TextFile ReadTextStream(int fd, const QString& shownName)
{
    return ReadOpen(fd, shownName, false);
}

QString BatchSizeError(const QString& text)
{
    // A UTF-8 text has at least as many bytes as its UTF-16 form has units.
    if (text.size() <= kMaxTextFileBytes && QStringView(text).toUtf8().size() <= kMaxTextFileBytes)
        return {};
    return QString::fromUtf8(file_texts::kBatchTooLarge).arg(kMaxTextFileMiB);
}

QString SaveTextFile(const QString& path, const QString& text)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && WriteAll(file, text.toUtf8()) && file.commit())
        return {};
    // The temporary file is gone by now (or on destruction); the old one was never touched.
    return FileMessage(file_texts::kSaveFailed, shown) + u'\n' + file.errorString();
}

} // namespace tebrisol
