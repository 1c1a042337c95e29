// Reading files off the window's thread, with the progress dialog and Cancel.
#include "app/file_reader.h"

#include "app/busy_window.h"
#include "app/centred_message_box.h"
#include "app/desktop_settings.h"
#include "app/held_back_output.h"
#include "app/progress_dialog.h"
#include "app/window_texts.h"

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

// Between the reading thread and the window's: the result, and the loop to wake once it is in.
// The window's side leaves first when the user stops waiting; the thread then drops its result.
struct Shared {
    std::mutex mutex;
    QEventLoop* waiting = nullptr;
    bool done = false;
    FilesRead result;
};

FilesRead ReadAll(const QList<QByteArray>& names, const FileReader::ReadFunction& read)
{
    FilesRead all { FilesRead::End::kRead, {}, {} };
    for (const QByteArray& name : names) {
        const TextFile file = read(name);
        if (!file.error.isEmpty())
            return { FilesRead::End::kRefused, {}, file.error };
        // Apart, so that the last value of one file does not run into the first of the next.
        if (!all.text.isEmpty())
            all.text += u'\n';
        all.text += file.text;
    }
    return all;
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
    std::thread([shared, names, read = read_] {
        FilesRead result = ReadAll(names, read);
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->done = true;
        if (shared->waiting)
            QMetaObject::invokeMethod(shared->waiting, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();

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
        progress->setLabelText(
            QString::fromUtf8(window_texts::kFileProgress).arg(Shown(names.value(0))));
        QObject::connect(progress, &QProgressDialog::canceled, &loop, stop);
    });
    {
        const BusyWindow busy(window_, stop, [this] { output_.BeepAlone(); });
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
        const std::lock_guard lock(shared->mutex);
        shared->waiting = nullptr;
        if (shared->done && !stoppedFirst)
            return std::move(shared->result);
        if (busy.CloseRequested()) {
            // Closed as usual once this returns, the notice and all.
            QTimer::singleShot(0, &window_, &QWidget::close);
            return {};
        }
    }
    CentredMessageBox::ShowMessage(&window_, ApplicationTitle(),
        QString::fromUtf8(window_texts::kFileStopped).arg(Shown(names.value(0))));
    return {};
}

} // namespace tebrisol
