// A file of values, or standard input, read as it comes: checked and decoded a piece at a time,
// with no size limit, for the command-line mode.
#pragma once

#include "dialogue/value_stream.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <string>

namespace tebrisol {

// The text of a descriptor in UTF-8 pieces, with the checks and messages of ReadTextFile() but
// no size limit and no more in memory than a piece: UTF-8, or UTF-16 with a byte-order mark,
// without NUL. A regular file is read through and checked once before its first piece, so that
// one that does not hold text is refused before a value is taken; anything else (a pipe, a
// terminal) is checked as it comes, and a fault found on the way ends the text there.
class TextStream final : public TextPieces {
public:
    // Opens a file by its name as the system has it, refusing what ReadNativeTextFile() refuses
    // but for the size. Null, with `error` set, if refused.
    static std::unique_ptr<TextStream> OpenFile(const QByteArray& name, QString& error);
    // Reads an open descriptor, which stays open; the messages name it `shownName`.
    static std::unique_ptr<TextStream> FromDescriptor(
        int fd, const QString& shownName, QString& error);
    ~TextStream() override;

    Read Next(std::string& piece) override;
    std::string Problem() const override { return error_.toStdString(); }
    // Why Next() said kError, or why the stream was refused: the message for the user.
    const QString& Error() const { return error_; }

private:
    TextStream(int fd, bool owned, QString shown);
    // Reads the whole of a regular file, checking it, then goes back to where it started.
    bool CheckedThrough();
    // As new, for a read from the start again.
    void Restart();
    // Bytes from the descriptor into raw_; false at the end or on an error (error_ set).
    Read Fill();
    // Decodes the whole characters at the start of raw_ into piece; `last` when no more come.
    // False at a fault, with what came before it in piece.
    bool Decode(std::string& piece, bool last);
    QString DecodeWhole(QByteArrayView bytes, bool& failed) const;

    int fd_;
    bool owned_;
    bool regular_ = false; // never keeps a read waiting
    QString shown_;
    QString error_;
    QByteArray raw_; // read, not yet decoded
    bool known_ = false; // the encoding, from a byte-order mark or its absence
    bool started_ = false; // characters have been decoded: no byte-order mark is skipped now
    bool ended_ = false;
    QStringConverter::Encoding encoding_ = QStringConverter::Utf8;
    bool nul_ = false; // a NUL byte has been read
};

} // namespace tebrisol
