// Reading files off the window's thread, with the progress dialog and Cancel.
#include "app/batch_entry/file_reader.h"

#include "app/batch_entry/busy_window.h"
#include "app/batch_entry/held_back_output.h"
#include "app/batch_entry/progress_dialog.h"
#include "app/texts/window_texts.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <thread>

namespace tebrisol {
namespace {

// Between the reading thread and the window's: the file being read, the result, and the loop
// to wake once it is in. The window's side leaves first when the user stops waiting; the
// thread then drops its result.
struct Shared {
    std::mutex mutex;
    QEventLoop* waiting = nullptr;
    qsizetype reading = 0;
    bool done = false;
    FilesRead result;
};

void ReadAll(Shared& shared, const QList<QByteArray>& names, const FileReader::ReadFunction& read)
{
    FilesRead all { FilesRead::End::kRead, {}, {}, {}, false };
    for (qsizetype i = 0; i < names.size(); ++i) {
        {
            const std::lock_guard lock(shared.mutex);
            shared.reading = i;
        }
        const TextFile file = read(names[i]);
        if (!file.error.isEmpty()) {
            all = { FilesRead::End::kRefused, {}, file.error, {}, false };
            break;
        }
        all.texts.push_back(file.text.toStdString());
    }
    const std::lock_guard lock(shared.mutex);
    shared.result = std::move(all);
    shared.done = true;
    if (shared.waiting)
        QMetaObject::invokeMethod(shared.waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

QString Shown(const QByteArray& name)
{
    return QDir::toNativeSeparators(QFile::decodeName(name));
}

} // namespace

FileReader::FileReader(QWidget& window, HeldBackOutput& output)
    : window_(window)
    , output_(output)
{ }

FilesRead FileReader::Read(const QList<QByteArray>& names)
{
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    shared->waiting = &loop;
    std::thread([shared, names, read = read_] { ReadAll(*shared, names, read); }).detach();
    const auto beingRead = [&] {
        const std::lock_guard lock(shared->mutex);
        return Shown(names.value(shared->reading));
    };

    reading_ = true;
    bool stopped = false;
    const auto stop = [&] {
        stopped = true;
        loop.quit();
    };
    QPointer<QProgressDialog> progress;
    QTimer later;
    later.setSingleShot(true);
    // Never early, as a coarse timer may be.
    later.setTimerType(Qt::PreciseTimer);
    QObject::connect(&later, &QTimer::timeout, &loop, [&] {
        progress = ShowProgressDialog(window_, 0);
        progress->setLabelText(QString::fromUtf8(window_texts::kFileProgress).arg(beingRead()));
        // Its Cancel button says canceled; Esc only rejects it.
        QObject::connect(progress, &QProgressDialog::canceled, &loop, stop);
        QObject::connect(progress, &QDialog::rejected, &loop, stop);
    });
    BusyWindow busy(window_, stop, [this] { output_.BeepAlone(); });
    busy.Include(others_);
    later.start(kProgressAfterMs);
    {
        std::unique_lock lock(shared->mutex);
        if (!shared->done) {
            lock.unlock();
            loop.exec();
        }
    }
    later.stop();
    // Closing the dialog cancels it too.
    const bool stoppedFirst = stopped;
    if (progress)
        progress->close();
    reading_ = false;
    const QString stoppedAt = beingRead();
    const std::lock_guard lock(shared->mutex);
    shared->waiting = nullptr;
    if (shared->done && !stoppedFirst)
        return std::move(shared->result);
    return { FilesRead::End::kStopped, {}, {}, stoppedAt, busy.CloseRequested() };
}

} // namespace tebrisol
