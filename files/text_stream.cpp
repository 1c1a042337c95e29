// Reading a file of values, or standard input, a piece at a time.
#include "files/text_stream.h"

#include "files/file_checks.h"
#include "files/file_texts.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tebrisol {
namespace {

// Bytes asked of one read().
constexpr qsizetype kReadChunk = 1 << 16;
// How long one wait for a pipe or a terminal lasts before the caller hears of it.
constexpr int kWaitTurnMs = 200;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// How many bytes at the end of `bytes` begin a character that is not all there yet.
qsizetype CutCharacter(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    const qsizetype size = bytes.size();
    if (encoding != QStringConverter::Utf8) {
        const qsizetype odd = size % 2;
        if (size - odd < 2)
            return odd;
        const auto byte
            = [&](qsizetype i) { return char16_t(static_cast<unsigned char>(bytes[i])); };
        const qsizetype at = size - odd - 2;
        const char16_t unit = encoding == QStringConverter::Utf16LE ? byte(at) | byte(at + 1) << 8
                                                                    : byte(at) << 8 | byte(at + 1);
        return odd + (IsHighSurrogate(unit) ? 2 : 0);
    }
    // The last lead byte within the longest sequence, and whether its sequence is complete.
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, size); ++back) {
        const auto lead = static_cast<unsigned char>(bytes[size - back]);
        if ((lead & 0xC0) == 0x80)
            continue;
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

std::unique_ptr<TextStream> TextStream::OpenFile(const QByteArray& name, QString& error)
{
    const QString shown = ShownName(name);
    const int fd = OpenWithoutWaiting(name, shown, error);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<TextStream> stream(new TextStream(fd, true, shown));
    qint64 size = 0;
    error = CheckKind(fd, shown, true, stream->regular_, size);
    if (!error.isEmpty() || !stream->CheckedThrough()) {
        if (error.isEmpty())
            error = stream->Error();
        return nullptr;
    }
    return stream;
}

std::unique_ptr<TextStream> TextStream::FromDescriptor(
    int fd, const QString& shownName, QString& error)
{
    std::unique_ptr<TextStream> stream(new TextStream(fd, false, shownName));
    qint64 size = 0;
    error = CheckKind(fd, shownName, false, stream->regular_, size);
    if (!error.isEmpty())
        return nullptr;
    // A regular file can be read twice; a pipe or a terminal cannot.
    if (stream->regular_ && ::lseek(fd, 0, SEEK_CUR) >= 0 && !stream->CheckedThrough()) {
        error = stream->Error();
        return nullptr;
    }
    return stream;
}

TextStream::TextStream(int fd, bool owned, QString shown)
    : fd_(fd)
    , owned_(owned)
    , shown_(std::move(shown))
{ }

TextStream::~TextStream()
{
    if (owned_)
        ::close(fd_);
}

bool TextStream::CheckedThrough()
{
    const off_t start = ::lseek(fd_, 0, SEEK_CUR);
    const auto rewind = [this, start] {
        if (::lseek(fd_, start, SEEK_SET) >= 0) {
            Restart();
            return true;
        }
        error_ = FileMessage(file_texts::kFileUnreadable, shown_, errno);
        return false;
    };
    // First the bytes alone, as a whole read checks them before it decodes: a NUL anywhere is
    // named before text that is not UTF-8.
    Read read;
    while ((read = Fill()) != Read::kEnd) {
        if (read == Read::kError)
            return false;
        raw_.clear();
    }
    const bool nul = nul_;
    if (!rewind())
        return false;
    std::string piece;
    while ((read = Next(piece)) != Read::kEnd) {
        if (read == Read::kError) {
            // Wherever it is, even after text that is not UTF-8; UTF-16 without its mark is no
            // exception. In text with a byte-order mark a NUL byte is no fault.
            if (nul && encoding_ == QStringConverter::Utf8)
                error_ = FileMessage(file_texts::kFileBinary, shown_);
            return false;
        }
    }
    return rewind();
}

void TextStream::Restart()
{
    error_.clear();
    raw_.clear();
    known_ = started_ = ended_ = false;
    encoding_ = QStringConverter::Utf8;
    nul_ = false;
}

TextPieces::Read TextStream::Fill()
{
    // A pipe or a terminal may keep it waiting for ever: the caller hears every so often, so
    // that a signal that came just before the wait still counts.
    if (!regular_) {
        pollfd ready { fd_, POLLIN, 0 };
        if (::poll(&ready, 1, kWaitTurnMs) <= 0)
            return Read::kWaiting;
    }
    const qsizetype at = raw_.size();
    raw_.resize(at + kReadChunk);
    const ssize_t got = ::read(fd_, raw_.data() + at, std::size_t(kReadChunk));
    const int error = got < 0 ? errno : 0;
    raw_.resize(at + std::max<qsizetype>(got, 0));
    if (got > 0) {
        nul_ = nul_ || QByteArrayView(raw_).sliced(at).contains('\0');
        return Read::kPiece;
    }
    if (got == 0)
        return Read::kEnd;
    if (error == EINTR)
        return Read::kWaiting;
    // A descriptor someone else made non-blocking has nothing yet.
    if (error == EAGAIN || error == EWOULDBLOCK)
        return Read::kWaiting;
    error_ = FileMessage(file_texts::kFileUnreadable, shown_, error);
    return Read::kError;
}

QString TextStream::DecodeWhole(QByteArrayView bytes, bool& failed) const
{
    // Stateless: a character cut off at the end is an error, not something to wait for. Only
    // the first piece skips a byte-order mark, as a whole read does.
    QStringDecoder decoder(encoding_,
        started_ ? QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom
                 : QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    failed = decoder.hasError();
    return text;
}

bool TextStream::Decode(std::string& piece, bool last)
{
    const bool utf16 = encoding_ != QStringConverter::Utf8;
    // An odd byte at the end of UTF-16 is a cut file, or a byte written after its end.
    const qsizetype cut = last ? (utf16 ? raw_.size() % 2 : 0) : CutCharacter(raw_, encoding_);
    if (last && cut != 0)
        error_ = FileMessage(file_texts::kFileNotUtf16, shown_);
    QByteArrayView whole = QByteArrayView(raw_).first(raw_.size() - cut);
    piece.clear();
    bool failed = false;
    QString text = DecodeWhole(whole, failed);
    if (failed) {
        // The text before the fault still goes on: the longest start that decodes, found by
        // halving (a start is cut back to a whole character before it is tried).
        const auto whole_start = [&](qsizetype n) {
            return n - CutCharacter(whole.first(n).toByteArray(), encoding_);
        };
        qsizetype good = 0;
        qsizetype bad = whole.size();
        while (bad - good > 1) {
            const qsizetype mid = (good + bad) / 2;
            bool midFailed = false;
            DecodeWhole(whole.first(whole_start(mid)), midFailed);
            (midFailed ? bad : good) = mid;
        }
        whole = whole.first(whole_start(good));
        text = DecodeWhole(whole, failed);
        error_ = FileMessage(utf16 ? file_texts::kFileNotUtf16 : file_texts::kFileNotUtf8, shown_);
    }
    // Qt's UTF-16 decoder lets a lone surrogate through; a cut pair at a piece's end waits for
    // the next piece (CutCharacter), so one here is lone.
    if (const qsizetype lone = utf16 ? LoneSurrogate(text) : -1; lone >= 0) {
        text.truncate(lone);
        error_ = FileMessage(file_texts::kFileNotUtf16, shown_);
    }
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0) {
        text.truncate(nul);
        error_ = FileMessage(file_texts::kFileBinary, shown_);
    }
    piece = text.toStdString();
    started_ = started_ || !whole.isEmpty();
    raw_.remove(0, whole.size() + (last ? cut : 0));
    // A fault ends the text after the piece before it.
    return error_.isEmpty();
}

TextPieces::Read TextStream::Next(std::string& piece)
{
    for (;;) {
        if (ended_)
            return error_.isEmpty() ? Read::kEnd : Read::kError;
        const Read read = Fill();
        if (read == Read::kWaiting)
            return read;
        if (read == Read::kError) {
            ended_ = true;
            return read;
        }
        if (!known_ && read == Read::kPiece && raw_.size() < 2)
            continue; // a byte-order mark takes two bytes to tell
        if (!known_) {
            known_ = true;
            if (raw_.startsWith("\xff\xfe"))
                encoding_ = QStringConverter::Utf16LE;
            else if (raw_.startsWith("\xfe\xff"))
                encoding_ = QStringConverter::Utf16BE;
            if (encoding_ != QStringConverter::Utf8)
                raw_.remove(0, 2);
        }
        const bool last = read == Read::kEnd;
        if (!Decode(piece, last)) {
            ended_ = true;
            return piece.empty() ? Read::kError : Read::kPiece;
        }
        if (last)
            ended_ = true;
        if (!piece.empty())
            return Read::kPiece;
    }
}

} // namespace tebrisol
