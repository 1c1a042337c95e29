// Files of values read by name and from a descriptor, and the log saved where writes fail.
#include "files/file_texts.h"
#include "files/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using tebrisol::kMaxTextFileBytes;
using tebrisol::kMaxTextFileMiB;
using tebrisol::ReadNativeTextFile;
using tebrisol::ReadTextFile;
using tebrisol::ReadTextStream;
using tebrisol::TextFile;
namespace file_texts = tebrisol::file_texts;

namespace {

bool Write(const QByteArray& name, const QByteArray& bytes)
{
    QFile file(QFile::decodeName(name));
    // Opens by the raw byte name rather than through QFile, so names that do not survive decoding,
    // as in nameNotValidUtf8, still reach the right file; with AutoCloseHandle the QFile closes
    // the descriptor when it goes out of scope.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return false;
    // A short write or a failed flush returns false, so the QVERIFY around the call fails before
    // any read is tried.
    return file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unopenable file gives an empty array, which then differs from any non-empty expected
    // contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes through a pipe, in pieces with a pause between them, as a slow writer sends them;
// the read end is non-blocking when `nonBlocking`, as a caller might have left it.
TextFile ThroughPipe(const QByteArray& bytes, int pieces, bool nonBlocking)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return { {}, QStringLiteral("no pipe") };
    // With O_NONBLOCK a read can find the pipe empty during the writer's pauses;
    // slowNonBlockingPipe still expects every byte.
    if (nonBlocking)
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    // The writer captures `bytes` by reference, which holds because it is joined before this
    // function returns.
    std::thread writer([&bytes, pieces, in = ends[1]] {
        // The +1 keeps the piece size above zero and lets the pieces cover every byte: 200000
        // bytes in 4 pieces gives 50001, so writes start at 0, 50001, 100002 and 150003, the last
        // carrying 49997.
        const qsizetype piece = bytes.size() / pieces + 1;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            if (at > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const QByteArray part = bytes.mid(at, piece);
            // Partial writes are resumed from where they stopped; an error ends the piece so the
            // thread cannot spin.
            for (qsizetype done = 0; done < part.size();) {
                const ssize_t n = ::write(in, part.constData() + done, part.size() - done);
                if (n <= 0)
                    break;
                done += n;
            }
        }
        ::close(in);
    });
    // Reading on this thread while the writer runs lets input larger than the pipe's buffer get
    // through; the reader sees end of input only once the writer closes its end.
    TextFile file = ReadTextStream(ends[0], QStringLiteral("стандартный ввод"));
    // Joined before the read end is closed, so the writer never writes into a pipe with no reader.
    writer.join();
    ::close(ends[0]);
    return file;
}

// An empty format stands for success and yields an empty string, matching the empty error of a
// good read.
QString Expected(const QString& format, const QString& shown)
{
    return format.isEmpty() ? QString() : format.arg(shown);
}

} // namespace

class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    // Every test writes into this directory, so a failure to create it stops the run here.
    void initTestCase() { QVERIFY(temp.isValid()); }

    void contents_data();
    void byName();
    // Both readers share the same rows, so each case is checked by path and through a pipe.
    void byName_data() { contents_data(); }
    void fromAPipe();
    void fromAPipe_data() { contents_data(); }
    void slowNonBlockingPipe();

    void kinds_data();
    void kinds();
    void nameNotValidUtf8();

    void batchSize_data();
    void batchSize();

    void saveBeyondTheFileSizeLimit();

private:
    // Gives the byte form of a path inside the temporary directory, the form ReadNativeTextFile
    // takes.
    QByteArray Name(const char* name) const
    {
        return QFile::encodeName(temp.filePath(QString::fromUtf8(name)));
    }
    QTemporaryDir temp;
};

void TextFileTest::contents_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // when it is read
    QTest::addColumn<QString>("message"); // %1 the shown name; empty when it is read

    // The minus sign is outside ASCII, so the UTF-8 and UTF-16 rows really differ from plain
    // bytes.
    const QString values = QStringLiteral("2 1;1\n−3\n");
    const QString none;
    const QString notUtf8 = QString::fromUtf8(file_texts::kFileNotUtf8);
    const QString notUtf16 = QString::fromUtf8(file_texts::kFileNotUtf16);
    const QString binary = QString::fromUtf8(file_texts::kFileBinary);
    // arg with two values keeps %1 in place, to be filled later with the shown name, and puts the
    // MiB limit in %2.
    const QString tooLarge = QString::fromUtf8(file_texts::kFileTooLarge)
                                 .arg(QStringLiteral("%1"), QString::number(kMaxTextFileMiB));
    QByteArray le("\xff\xfe");
    QByteArray be("\xfe\xff");
    // Each QChar is one UTF-16 unit and these values hold no surrogate pairs, so unit by unit
    // gives valid UTF-16; the minus sign U+2212 becomes 12 22 in `le` and 22 12 in `be`.
    for (const QChar c : values) {
        le += char(c.unicode() & 0xff);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xff);
    }

    QTest::newRow("UTF-8") << values.toUtf8() << values << none;
    QTest::newRow("UTF-8 with a BOM") << "\xef\xbb\xbf" + values.toUtf8() << values << none;
    // Carriage returns come back unchanged; the reader does no line-end conversion.
    QTest::newRow("CR line ends") << QByteArray("2\r1\r") << QStringLiteral("2\r1\r") << none;
    QTest::newRow("empty") << QByteArray() << QString() << none;
    QTest::newRow("UTF-16LE with a BOM") << le << values << none;
    QTest::newRow("UTF-16BE with a BOM") << be << values << none;
    // Without its mark it is bytes with NULs in them, whatever it looks like.
    QTest::newRow("UTF-16LE without a BOM") << le.mid(2) << none << binary;
    QTest::newRow("UTF-16BE without a BOM") << be.mid(2) << none << binary;
    // A valid mark does not save text holding a NUL unit.
    QTest::newRow("UTF-16 with a NUL")
        << QByteArray("\xff\xfe\x31\x00\x00\x00", 6) << none << binary;
    // Damaged UTF-16 is refused whole, not taken up to the damage.
    QTest::newRow("UTF-16LE cut by a byte") << le.chopped(1) << none << notUtf16;
    QTest::newRow("UTF-16BE cut by 3 bytes") << be.chopped(3) << none << notUtf16;
    QTest::newRow("UTF-16LE and a stray byte after it") << le + '\n' << none << notUtf16;
    QTest::newRow("UTF-16LE, a lone high surrogate")
        << le + QByteArray("\x3d\xd8\x31\x00", 4) << none << notUtf16;
    QTest::newRow("UTF-16BE, a lone low surrogate")
        << be + QByteArray("\xde\x00\x00\x31", 4) << none << notUtf16;
    QTest::newRow("UTF-16LE ending in a high surrogate")
        << le + QByteArray("\x3d\xd8", 2) << none << notUtf16;
    QTest::newRow("UTF-16LE, a pair outside the BMP")
        << le + QByteArray("\x3d\xd8\x00\xde", 4) << values + QStringLiteral("\U0001F600") << none;
    QTest::newRow("ends inside a sequence") << QByteArray("2 1 1 3\xd0") << none << notUtf8;
    QTest::newRow("ends inside a 3-byte sequence") << QByteArray("1 2 \xe2\x88") << none << notUtf8;
    QTest::newRow("invalid in the middle") << QByteArray("2\n1\xff\n") << none << notUtf8;
    QTest::newRow("NUL byte") << QByteArray("2\n1\0\1\2", 7) << none << binary;
    // Valid UTF-8 but for its NULs, even on one side of every pair only.
    QTest::newRow("NUL inside valid UTF-8") << QByteArray("1 2\0 3", 6) << none << binary;
    QTest::newRow("NULs at even places") << QByteArray("\0"
                                                       "1\0"
                                                       "2",
        4) << none << binary;
    QTest::newRow("NUL at the end") << QByteArray("2 1 1 3\0", 8) << none << binary;
    // Exactly the limit is accepted and one byte more is refused, pinning the boundary from both
    // sides.
    QTest::newRow("at the limit") << QByteArray(kMaxTextFileBytes, ' ')
                                  << QString(kMaxTextFileBytes, u' ') << none;
    QTest::newRow("one byte over") << QByteArray(kMaxTextFileBytes + 1, ' ') << none << tooLarge;
}

void TextFileTest::byName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = temp.filePath(QStringLiteral("values.txt"));
    QVERIFY(Write(QFile::encodeName(path), bytes));
    const TextFile file = ReadTextFile(path);
    QCOMPARE(file.error, Expected(message, path));
    QCOMPARE(file.text, text);
}

void TextFileTest::fromAPipe()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // One piece on a blocking pipe, so only the contents are under test here.
    const TextFile file = ThroughPipe(bytes, 1, false);
    QCOMPARE(file.error, Expected(message, QStringLiteral("стандартный ввод")));
    QCOMPARE(file.text, text);
}

void TextFileTest::slowNonBlockingPipe()
{
    // 200000 bytes sent in four pieces with pauses, so the reader meets an empty non-blocking pipe
    // several times.
    const QByteArray bytes = QByteArray("3 ").repeated(100000);
    const TextFile file = ThroughPipe(bytes, 4, true);
    QCOMPARE(file.error, QString());
    QCOMPARE(file.text, QString::fromUtf8(bytes));
}

void TextFileTest::kinds_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("message"); // %1 the name

    const QString notRegular = QString::fromUtf8(file_texts::kFileNotRegular);
    QTest::newRow("missing") << Name("nothing.txt") << QString::fromUtf8(file_texts::kFileMissing);
    // The temporary directory itself serves as the folder.
    QTest::newRow("folder") << QFile::encodeName(temp.path())
                            << QString::fromUtf8(file_texts::kFileIsFolder);
    // Opening one without a writer would wait for a writer for ever.
    QTest::newRow("FIFO") << Name("fifo") << notRegular;
    // A device that never ends would keep a reader going without stop, so it is refused by kind.
    QTest::newRow("device") << QByteArray("/dev/zero") << notRegular;
    QTest::newRow("socket") << Name("socket") << notRegular;
    // A regular file whose read fails: nothing is mapped at address 0.
    QTest::newRow("read error") << QByteArray("/proc/self/mem")
                                << QString::fromUtf8(file_texts::kFileUnreadable) + u'\n'
            + qt_error_string(EIO);
    // A link naming itself, so opening it fails with ELOOP.
    QTest::newRow("symlink loop") << Name(
        "loop") << QString::fromUtf8(file_texts::kFileUnreadable) + u'\n' + qt_error_string(ELOOP);
}

void TextFileTest::kinds()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, message);
    // Special files are created here when absent, so a later run over the same directory does not
    // fail on one that exists.
    if (name.endsWith("/fifo") && ::access(name.constData(), F_OK) != 0)
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    if (name.endsWith("/loop") && ::access(name.constData(), F_OK) != 0)
        QVERIFY(::symlink(name.constData(), name.constData()) == 0);
    if (name.endsWith("/socket") && ::access(name.constData(), F_OK) != 0) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The zeroed address keeps a terminating NUL after the copied name only if the name is
        // shorter than sun_path.
        QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        // bind leaves a socket node on disk; closing the descriptor does not remove it.
        QVERIFY(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        ::close(s);
    }
    const TextFile file = ReadNativeTextFile(name);
    QCOMPARE(file.error, message.arg(QFile::decodeName(name)));
    QCOMPARE(file.text, QString());
}

void TextFileTest::nameNotValidUtf8()
{
    // The bytes after the hyphen are not valid UTF-8.
    const QByteArray name = QFile::encodeName(temp.path()) + "/значения-\xff\xfe.txt";
    QVERIFY(Write(name, "1 2 6"));
    // Decoding replaces the bad bytes, so the decoded name would be another file.
    QVERIFY(QFile::encodeName(QFile::decodeName(name)) != name);
    const TextFile file = ReadNativeTextFile(name);
    // QTemporaryDir could not remove it by its decoded name.
    ::unlink(name.constData());
    QCOMPARE(file.error, QString());
    QCOMPARE(file.text, QStringLiteral("1 2 6"));
}

void TextFileTest::batchSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    // Widened to qint64 so limit + 1 cannot overflow.
    const qint64 limit = kMaxTextFileBytes;
    QTest::newRow("ASCII at the limit") << QString(limit, u'1') << true;
    QTest::newRow("ASCII one byte over") << QString(limit + 1, u'1') << false;
    // Two bytes each in UTF-8 and one unit in UTF-16: the limit counts the bytes.
    QTest::newRow("Cyrillic at the limit") << QString(limit / 2, u'я') << true;
    QTest::newRow("Cyrillic one byte over") << QString(limit / 2, u'я') + u'1' << false;
}

void TextFileTest::batchSize()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // An empty string means the text fits.
    QCOMPARE(tebrisol::BatchSizeError(text),
        fits ? QString() : QString::fromUtf8(file_texts::kBatchTooLarge).arg(kMaxTextFileMiB));
}

// The save runs in a child whose files may not grow past 64 KiB, so every write past that
// fails with EFBIG, as on a full disk; the old file must come through byte for byte.
void TextFileTest::saveBeyondTheFileSizeLimit()
{
    const QString path = temp.filePath(QStringLiteral("log.txt"));
    // 100 lines of 26 UTF-8 bytes each, 2600 bytes, well under the child's 64 KiB limit.
    const QByteArray old = QByteArray("старый журнал\n").repeated(100);
    QVERIFY(Write(QFile::encodeName(path), old));
    // 30000 lines of 21 bytes, 630000 in all, so the save must pass 64 KiB and fail.
    const QString log = QStringLiteral("X(1)=        1.00000\n").repeated(30000);

    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    // The limit is set in a child so that the test process keeps its own file sizes.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ends[0]);
        // Soft and hard limits both at 65536 bytes; SIGXFSZ is ignored just below so an oversized
        // write returns EFBIG instead of killing the child.
        const rlimit limit { 64 * 1024, 64 * 1024 };
        ::signal(SIGXFSZ, SIG_IGN);
        // Exit codes 2 and 3 tell a failed setup from a failed report, both failing the
        // WEXITSTATUS check.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        // The child cannot report through QTest, so the save's message comes back through the
        // pipe.
        const QByteArray message = tebrisol::SaveTextFile(path, log).toUtf8();
        ::_exit(::write(ends[1], message.constData(), message.size()) == message.size() ? 0 : 3);
    }
    ::close(ends[1]);
    QByteArray message;
    char buffer[4096];
    // Reads to end of input, which comes only when the child exits, since the parent closed its
    // own write end first.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    // Reaping the child also confirms it ended normally with code 0.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // The message names the path, then on its own line the system text for EFBIG.
    QCOMPARE(QString::fromUtf8(message),
        QString::fromUtf8(file_texts::kSaveFailed).arg(path) + u'\n' + qt_error_string(EFBIG));
    // The earlier contents must survive the failed save unchanged.
    QCOMPARE(ReadAll(path), old);
    // No temporary file is left behind.
    QCOMPARE(QDir(temp.path()).entryList({ QStringLiteral("log.txt*") }, QDir::Files),
        QStringList({ QStringLiteral("log.txt") }));
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_text_file.moc"
