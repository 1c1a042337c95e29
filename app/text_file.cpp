// Reading a file of values and saving the log.
#include "app/text_file.h"

#include "app/window_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace tebrisol {
namespace {

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString Message(const char* format, const QString& path)
{
    return QString::fromUtf8(format).arg(Shown(path));
}

// The system's own reason, in its words, on a line of its own.
QString Message(const char* format, const QString& path, const QFileDevice& file)
{
    return Message(format, path) + u'\n' + file.errorString();
}

// Both at once: a path holding "%2" stays as it is.
QString TooLarge(const QString& path)
{
    return QString::fromUtf8(window_texts::kFileTooLarge)
        .arg(Shown(path), QString::number(kMaxTextFileMiB));
}

} // namespace

TextFile ReadTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return { {}, Message(window_texts::kFileMissing, path) };
    if (info.isDir())
        return { {}, Message(window_texts::kFileIsFolder, path) };
    if (info.size() > kMaxTextFileBytes)
        return { {}, TooLarge(path) };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { {}, Message(window_texts::kFileUnreadable, path, file) };
    // One byte past the limit tells a file that grew, or a device without a size, from one
    // that fits.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return { {}, Message(window_texts::kFileUnreadable, path, file) };
    if (bytes.size() > kMaxTextFileBytes)
        return { {}, TooLarge(path) };
    if (bytes.contains('\0'))
        return { {}, Message(window_texts::kFileBinary, path) };

    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return { {}, Message(window_texts::kFileNotUtf8, path) };
    return { std::move(text), {} };
}

QString SaveTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Message(window_texts::kSaveFailed, path, file);
    file.write(text.toUtf8());
    if (!file.commit())
        return Message(window_texts::kSaveFailed, path, file);
    return {};
}

} // namespace tebrisol
